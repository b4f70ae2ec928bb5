/*
 * Draws a sprite, or a plain tinted rectangle when there is none, as one quad or as a grid of up
 * to nine. CollectDraws takes the object's rectangle, narrows it to the sprite's proportions if
 * asked, and passes bordered sliced sprites to DrawSliced. Other images become a single quad, with
 * the fill settings attached to it rather than applied to its corners. Natural size and border
 * widths both go through PixelsPerUnit, so they scale alike.
 */
#include "engine/canvas/Image.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/resources/TemplateContext.h"

namespace engine {

namespace {
// Bottom left, top left, top right, bottom right. This is not the order of Graphic::PopulateMesh,
// which starts at the top left.
void Corners(Rect r, Vector3 out[4]) {
    out[0] = {r.x, r.y, 0};
    out[1] = {r.x, r.y + r.height, 0};
    out[2] = {r.x + r.width, r.y + r.height, 0};
    out[3] = {r.x + r.width, r.y, 0};
}
}  // namespace

// The path is kept even if loading fails. An empty path clears the sprite and counts as success.
bool Image::SetSprite(const std::string& resourcePath) {
    path = resourcePath;
    sprite = resourcePath.empty() ? nullptr : Sprite::Load(resourcePath);
    return sprite != nullptr || resourcePath.empty();
}

// Sprite pixels per canvas unit: a sprite at 200 on a canvas at 100 gives 2, so 64 pixels span 32
// units. A canvas value of 0 or less is read as 100 to keep the division valid.
float Image::PixelsPerUnit() const {
    float ref = 100;
    if (Canvas* c = canvas()) ref = c->referencePixelsPerUnit;
    float ppu = sprite ? sprite->pixelsPerUnit : 100;
    return ppu / (ref > 0 ? ref : 100);
}

Vector2 Image::NaturalSize() const {
    if (!sprite) return {};
    float ppu = PixelsPerUnit();
    return {sprite->rect.width / ppu, sprite->rect.height / ppu};
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    // Brings the anchors to one point first, so that sizeDelta stands for the whole size and not
    // for an addition to a stretched span.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = NaturalSize();
}

void Image::CollectDraws(CanvasDrawContext& ctx) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    if (preserveAspect && sprite && sprite->rect.width > 0 && sprite->rect.height > 0 &&
        (type == Type::Simple || type == Type::Filled)) {
        float spriteRatio = sprite->rect.width / sprite->rect.height;
        // A rectangle without height takes the sprite's ratio, which avoids a division by zero;
        // the branch below then makes its width 0.
        float rectRatio = r.height > 0 ? r.width / r.height : spriteRatio;
        if (spriteRatio > rectRatio) {
            float h = r.width / spriteRatio;
            // The pivot decides where the spare room goes. A 2:1 sprite in a 100x100 rectangle
            // becomes 50 high and, with pivot.y 0.5, moves up by 25.
            r.y += (r.height - h) * rt->pivot.y;
            r.height = h;
        } else {
            float w = r.height * spriteRatio;
            r.x += (r.width - w) * rt->pivot.x;
            r.width = w;
        }
    }
    // A sliced image whose sprite has no border is stretched as one quad below.
    if (type == Type::Sliced && sprite && sprite->HasBorder()) {
        DrawSliced(ctx, r);
        return;
    }
    if (type == Type::Filled && fill <= 0) return;
    Vector3 c[4];
    Corners(r, c);
    SpriteQuad q = MakeQuad(ctx, c, {0, 0, 1, 1}, color);
    q.texture = sprite ? sprite->path : std::string();
    if (type == Type::Filled) {
        q.fillMethod = fillMethod;
        q.fillAmount = fill;
        q.fillOrigin = fillOrigin;
        q.fillClockwise = fillClockwise;
    }
    ctx.list->Add(std::move(q), ctx.camera);
}

// Needs a sprite, which CollectDraws has checked. The border is in sprite pixels: x left, y
// bottom, z right, w top.
void Image::DrawSliced(CanvasDrawContext& ctx, Rect r) {
    float ppu = PixelsPerUnit();
    Vector4 b = sprite->border;
    float left = b.x / ppu, bottom = b.y / ppu, right = b.z / ppu, top = b.w / ppu;
    // A rectangle smaller than its borders shrinks them in proportion.
    if (left + right > r.width && left + right > 0) {
        // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, so the columns meet
        // without overlapping.
        float s = r.width / (left + right);
        left *= s;
        right *= s;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float s = r.height / (bottom + top);
        bottom *= s;
        top *= s;
    }
    float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    float tw = sprite->rect.width > 0 ? sprite->rect.width : 1,
          th = sprite->rect.height > 0 ? sprite->rect.height : 1;
    // Texture cuts use the unscaled border, so shrunken borders squeeze their art instead of
    // cropping it. A 16 pixel border of a 64 pixel sprite cuts at 0.25.
    float us[4] = {0, b.x / tw, 1 - b.z / tw, 1};
    float vs[4] = {0, b.y / th, 1 - b.w / th, 1};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // Leaving out the middle cell draws only the frame.
            if (x == 1 && y == 1 && !fillCenter) continue;
            // A side without a border gives an empty row or column, which needs no quad.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            Vector3 c[4];
            Corners({xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]}, c);
            SpriteQuad q = MakeQuad(ctx, c, {us[x], vs[y], us[x + 1] - us[x], vs[y + 1] - vs[y]}, color);
            q.texture = sprite->path;
            ctx.list->Add(std::move(q), ctx.camera);
        }
}

void Image::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    Graphic::Deserialize(f, ctx);
    std::string s = ctx.String(f, "sprite", "");
    if (!s.empty() && !SetSprite(s)) ctx.Error("sprite", "no picture \"" + s + "\"");
    std::string t = ctx.String(f, "imageType", "");
    if (t == "Simple")
        type = Type::Simple;
    else if (t == "Sliced")
        type = Type::Sliced;
    else if (t == "Tiled")
        type = Type::Tiled;
    else if (t == "Filled")
        type = Type::Filled;
    else if (!t.empty())
        ctx.Error("imageType", "unknown image type \"" + t + "\"");
    std::string m = ctx.String(f, "fillMethod", "");
    // The order must match FillMethod, because the index is cast to it.
    static const char* methods[] = {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
    // An absent field counts as known and keeps the present method.
    bool known = m.empty();
    for (int i = 0; i < 5; ++i)
        if (m == methods[i]) {
            fillMethod = static_cast<FillMethod>(i);
            known = true;
        }
    if (!known) ctx.Error("fillMethod", "unknown fill method \"" + m + "\"");
    SetFillAmount(ctx.Float(f, "fillAmount", fill));
    fillOrigin = ctx.Int(f, "fillOrigin", fillOrigin);
    fillClockwise = ctx.Bool(f, "fillClockwise", fillClockwise);
    fillCenter = ctx.Bool(f, "fillCenter", fillCenter);
    preserveAspect = ctx.Bool(f, "preserveAspect", preserveAspect);
    // Has to come after the sprite is set, since without one it does nothing. It replaces the size
    // and the upper anchor.
    if (ctx.Bool(f, "setNativeSize", false)) SetNativeSize();
}

}  // namespace engine
