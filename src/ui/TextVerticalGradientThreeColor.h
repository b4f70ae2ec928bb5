#pragma once
// A vertical three-colour gradient: each glyph quad is split at its middle line
// into two quads, top / centre / bottom colours on the three lines. With
// MultiplyTextColor the colours tint the label's own colours instead of
// replacing them (per 8-bit channel, floor(a * b / 256)).

#include "engine/canvas/VertexHelper.h"
#include "engine/core/Behaviour.h"

class TextVerticalGradientThreeColor : public engine::Behaviour, public engine::IMeshModifier {
public:
    engine::Color colorTop{1, 0, 0, 1};
    engine::Color colorCenter{0, 0, 1, 1};
    engine::Color colorBottom{0, 1, 0, 1};
    bool MultiplyTextColor = false;

    void ModifyMesh(engine::VertexHelper& mesh) override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;
};
