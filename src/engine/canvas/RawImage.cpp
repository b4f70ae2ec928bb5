/*
 * Emits one textured quad over the component's rectangle, its uv window shifted by the material's
 * offset.
 */
#include "engine/canvas/RawImage.h"

#include "engine/canvas/RectTransform.h"
#include "engine/resources/TemplateContext.h"

namespace engine {

void RawImage::CollectDraws(CanvasDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Vector3 c[4];
    rt->GetLocalCorners(c);
    // The offset is added to a copy, so uvRect keeps its own value and repeated draws do not
    // accumulate the shift.
    Rect uv = uvRect;
    if (material) {
        uv.x += material->mainTextureOffset.x;
        uv.y += material->mainTextureOffset.y;
    }
    SpriteQuad q = MakeQuad(ctx, c, uv, color);
    q.texture = texture;
    ctx.list->Add(std::move(q), ctx.camera);
}

void RawImage::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    Graphic::Deserialize(f, ctx);
    texture = ctx.String(f, "texture", texture);
    if (f.contains("uvRect")) {
        auto& r = f["uvRect"];
        // An array of another length, or with a non-number in it, is reported and leaves uvRect as
        // it was.
        if (r.is_array() && r.size() == 4 && r[0].is_number() && r[1].is_number() && r[2].is_number() &&
            r[3].is_number())
            uvRect = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
        else
            ctx.Error("uvRect", "expected [x, y, width, height]");
    }
}

}  // namespace engine
