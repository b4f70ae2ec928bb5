/*
 * Fills a polyline's widths, colours and points from template fields, with the current values as
 * fallbacks.
 */
#include "engine/canvas/LineRenderer.h"

#include "engine/resources/TemplateContext.h"

namespace engine {

void LineRenderer::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    useWorldSpace = ctx.Bool(f, "useWorldSpace", useWorldSpace);
    startWidth = ctx.Float(f, "startWidth", startWidth);
    endWidth = ctx.Float(f, "endWidth", endWidth);
    // Read after the two separate widths, so a given "width" overrides both ends.
    if (f.contains("width")) SetWidth(ctx.Float(f, "width", startWidth));
    startColor = ctx.ColorValue(f, "startColor", startColor);
    endColor = ctx.ColorValue(f, "endColor", endColor);
    if (f.contains("positions")) {
        const auto& p = f["positions"];
        if (!p.is_array()) {
            ctx.Error("positions", "expected a list of [x, y, z]");
        } else {
            // A given list replaces the old points, even when it is empty.
            positions.clear();
            for (size_t i = 0; i < p.size(); ++i) {
                // Vec3 reads a named member, so each list entry is wrapped in a small object
                // first.
                nlohmann::json one = {{"p", p[i]}};
                positions.push_back(ctx.Vec3(one, "p", {}));
            }
        }
    }
}

}  // namespace engine
