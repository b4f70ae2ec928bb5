/*
 * Reads the mask's one setting, with the current value as its fallback.
 */
#include "engine/canvas/Mask.h"

#include "engine/resources/TemplateContext.h"

namespace engine {

void Mask::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    showMaskGraphic = ctx.Bool(f, "showMaskGraphic", showMaskGraphic);
}

}  // namespace engine
