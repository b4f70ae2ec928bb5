#pragma once
// Colours every glyph of a label with a vertical two-colour gradient: the upper
// corners take colorTop, the lower ones colorBottom (replacing the label colour).

#include "engine/canvas/VertexHelper.h"
#include "engine/core/Behaviour.h"

class TextVerticalGradientTwoColor : public engine::Behaviour, public engine::IMeshModifier {
public:
    engine::Color colorTop{1, 0, 0, 1};
    engine::Color colorBottom{0, 1, 0, 1};

    void ModifyMesh(engine::VertexHelper& mesh) override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;
};
