#pragma once
// Bends a line of text around a circle: a line centred at x = 0 is laid along
// the upper arc of a circle of `radius` around the label's origin, each glyph
// upright along the tangent. spaceCoff spreads or packs the glyphs on the arc.

#include "engine/canvas/VertexHelper.h"
#include "engine/core/Behaviour.h"

class CircleText : public engine::Behaviour, public engine::IMeshModifier {
public:
    int radius = 100;
    float spaceCoff = 1;

    void ModifyMesh(engine::VertexHelper& mesh) override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;
};
