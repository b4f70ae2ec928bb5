/*
 * Recolours a label's triangle stream six vertices at a time and hands it back to the mesh,
 * leaving positions and vertex count alone.
 */
#include "ui/TextVerticalGradientTwoColor.h"

#include <vector>

#include "engine/resources/TemplateContext.h"

void TextVerticalGradientTwoColor::ModifyMesh(engine::VertexHelper& mesh) {
    if (!isActiveAndEnabled()) return;
    std::vector<engine::UIVertex> stream;
    mesh.GetUIVertexStream(stream);
    // Six stream vertices per glyph (its two triangles); 0, 1 and 5 are on top.
    for (size_t g = 0; g + 6 <= stream.size(); g += 6) {
        // Entry 5 repeats corner 0 and entry 3 repeats corner 2, so both copies must get the same
        // colour or the diagonal would show.
        for (size_t i : {0, 1, 5}) stream[g + i].color = colorTop;
        for (size_t i : {2, 3, 4}) stream[g + i].color = colorBottom;
    }
    mesh.AddUIVertexTriangleStream(stream);
}

void TextVerticalGradientTwoColor::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    colorTop = ctx.ColorValue(fields, "colorTop", colorTop);
    colorBottom = ctx.ColorValue(fields, "colorBottom", colorBottom);
}
