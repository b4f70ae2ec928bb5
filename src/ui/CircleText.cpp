/*
 * Moves each glyph quad of a label rigidly onto a circle, turning its centre's distance from x = 0
 * into an angle; the glyph is rotated, not bent.
 */
#include "ui/CircleText.h"

#include <cmath>

#include "engine/resources/TemplateContext.h"

void CircleText::ModifyMesh(engine::VertexHelper& mesh) {
    if (!isActiveAndEnabled() || radius == 0) return;
    const float r = static_cast<float>(radius);
    auto& v = mesh.vertices;
    for (size_t k = 0; k + 4 <= v.size(); k += 4) {
        engine::Vector3 c = (v[k].position + v[k + 2].position) * 0.5f;
        // Arc length over radius: with radius 100 and spaceCoff 1, a centre at x = 50 lands 0.5
        // rad clockwise from the top.
        float theta = engine::kPi / 2 - spaceCoff * c.x / r;
        engine::Quaternion turn = engine::Quaternion::Euler({0, 0, theta * engine::kRad2Deg - 90});
        engine::Vector3 place{std::cos(theta) * r, std::sin(theta) * r, 0};
        for (size_t i = k; i < k + 4; ++i) v[i].position = turn * (v[i].position - c) + place;
    }
}

void CircleText::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    radius = ctx.Int(fields, "radius", radius);
    spaceCoff = ctx.Float(fields, "spaceCoff", spaceCoff);
}
