/*
 * Rebuilds a label's triangle stream so that each glyph's six vertices become twelve, forming two
 * quads that meet at a new middle line. Middle vertices are averaged from the corners, then paint
 * gives each vertex the gradient colour of its line, optionally multiplied by the text's own
 * colour. Blending and multiplying go through 8-bit integer channels, so their results are
 * truncated.
 */
#include "ui/TextVerticalGradientThreeColor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/resources/TemplateContext.h"

namespace {
using engine::Color;
using engine::UIVertex;

struct Rgba8 {
    int c[4];
};

Rgba8 To8(Color col) {
    // Clamping keeps out-of-range channels within 0 to 255; lround takes the nearest step, so 0.5
    // (127.5) becomes 128.
    auto ch = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {{ch(col.r), ch(col.g), ch(col.b), ch(col.a)}};
}
Color From8(const Rgba8& v) {
    return {v.c[0] / 255.0f, v.c[1] / 255.0f, v.c[2] / 255.0f, v.c[3] / 255.0f};
}
Color Multiply(Color a, Color b) {
    Rgba8 x = To8(a), y = To8(b), out{};
    // Dividing by 256 means even white darkens a little: 255 * 255 / 256 is 254. Alpha is scaled
    // the same way.
    for (int i = 0; i < 4; ++i) out.c[i] = x.c[i] * y.c[i] / 256;
    return From8(out);
}
// The halfway blend of two 8-bit colours (truncated, as byte colours lerp).
Color Halfway(Color a, Color b) {
    Rgba8 x = To8(a), y = To8(b), out{};
    // The cast truncates toward zero, so the result leans to a: 10 and 13 give 11, but 13 and 10
    // give 12.
    for (int i = 0; i < 4; ++i) out.c[i] = x.c[i] + static_cast<int>((y.c[i] - x.c[i]) * 0.5f);
    return From8(out);
}

UIVertex Average(const UIVertex& a, const UIVertex& b) {
    // Starting from a copy keeps a's value in whatever is not averaged below, colour included;
    // paint replaces the colour later.
    UIVertex m = a;
    m.position = (a.position + b.position) * 0.5f;
    m.normal = (a.normal + b.normal) * 0.5f;
    m.tangent = {(a.tangent.x + b.tangent.x) * 0.5f, (a.tangent.y + b.tangent.y) * 0.5f,
                 (a.tangent.z + b.tangent.z) * 0.5f, (a.tangent.w + b.tangent.w) * 0.5f};
    m.uv0 = (a.uv0 + b.uv0) * 0.5f;
    m.uv1 = (a.uv1 + b.uv1) * 0.5f;
    return m;
}
}  // namespace

void TextVerticalGradientThreeColor::ModifyMesh(engine::VertexHelper& mesh) {
    if (!isActiveAndEnabled()) return;
    std::vector<UIVertex> stream;
    mesh.GetUIVertexStream(stream);
    std::vector<UIVertex> out;
    out.reserve(stream.size() * 2);
    // v is taken by value, so the same corner can be painted for several triangles without
    // altering the source.
    auto paint = [&](UIVertex v, Color want, Color own) {
        v.color = MultiplyTextColor ? Multiply(want, own) : want;
        out.push_back(v);
    };
    for (size_t g = 0; g + 6 <= stream.size(); g += 6) {
        // The glyph's triangles are (UL UR LR) (LR LL UL).
        const UIVertex ul = stream[g], ur = stream[g + 1], lr = stream[g + 2], ll = stream[g + 4];
        // Stream entries 3 and 5 repeat LR and UL, so the four corners read above describe the
        // whole quad.
        UIVertex ml = Average(ul, ll), mr = Average(ur, lr);
        Color mlOwn = Halfway(ul.color, ll.color), mrOwn = Halfway(ur.color, lr.color);
        // Upper quad: top line to middle line.
        paint(ul, colorTop, ul.color);
        // Both quads keep the winding of the source glyph: UL UR LR, then LR LL UL, with the
        // middle line standing in for the missing corners.
        paint(ur, colorTop, ur.color);
        paint(mr, colorCenter, mrOwn);
        paint(mr, colorCenter, mrOwn);
        paint(ml, colorCenter, mlOwn);
        paint(ul, colorTop, ul.color);
        // Lower quad: middle line to bottom line.
        paint(ml, colorCenter, mlOwn);
        paint(mr, colorCenter, mrOwn);
        paint(lr, colorBottom, lr.color);
        paint(lr, colorBottom, lr.color);
        paint(ll, colorBottom, ll.color);
        paint(ml, colorCenter, mlOwn);
    }
    mesh.AddUIVertexTriangleStream(out);
}

void TextVerticalGradientThreeColor::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    colorTop = ctx.ColorValue(fields, "colorTop", colorTop);
    colorCenter = ctx.ColorValue(fields, "colorCenter", colorCenter);
    colorBottom = ctx.ColorValue(fields, "colorBottom", colorBottom);
    MultiplyTextColor = ctx.Bool(fields, "MultiplyTextColor", MultiplyTextColor);
}
