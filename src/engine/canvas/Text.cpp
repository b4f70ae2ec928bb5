/*
 * Lays out a label's text, turns it into glyph quads and hands them to the canvas as draw runs.
 * Layout is the centre: it parses and measures again only when an input differs from the cached
 * key, and mesh building, link lookup and preferred sizes go through it. CollectDraws splits the
 * finished mesh by atlas page and adds underline bars. A click is converted to local space,
 * matched against the link boxes from the layout and reported to the listeners.
 */
#include "engine/canvas/Text.h"

#include <map>

#include "engine/canvas/GlyphAtlas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/core/GameObject.h"
#include "engine/resources/TemplateContext.h"

namespace engine {

namespace {
// In the order of the TextAnchor values, because Deserialize casts the index found here:
// "MiddleCenter" is 4. Reordering either list alone would misalign labels.
const char* kAnchorNames[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                              "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
}

Text::Text() {
    font = DefaultFont();
}

std::shared_ptr<Font> Text::DefaultFont() {
    // A weak reference shares the font between labels without keeping it alive. Once the last
    // owner drops it, or if loading failed, the next call loads again.
    static std::weak_ptr<Font> cached;
    if (auto f = cached.lock()) return f;
    auto f = Font::Load("Font/Normal");
    cached = f;
    return f;
}

bool Text::SetFont(const std::string& resourcePath) {
    auto f = Font::Load(resourcePath);
    // On failure the label keeps the font it had.
    if (!f) return false;
    font = f;
    return true;
}

bool Text::LayoutIsCurrent(const Rect& r) const {
    // Field by field, the text last: a frame's check costs a few compares.
    const LayoutKey& k = cacheKey;
    // Fonts and shapers are compared by pointer, not by content.
    return k.valid && k.font == font && k.shaper == lineShaper && k.rect.x == r.x && k.rect.y == r.y &&
           k.rect.width == r.width && k.rect.height == r.height && k.lineSpacing == lineSpacing &&
           k.color.r == color.r && k.color.g == color.g && k.color.b == color.b && k.color.a == color.a &&
           k.fontSize == fontSize && k.alignment == alignment && k.horizontalOverflow == horizontalOverflow &&
           k.verticalOverflow == verticalOverflow && k.supportRichText == supportRichText &&
           k.bestFit == resizeTextForBestFit && k.minSize == resizeTextMinSize &&
           k.maxSize == resizeTextMaxSize && k.content == content;
}

const TextLayoutResult& Text::Layout() {
    RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    if (LayoutIsCurrent(r)) return layout;
    // Filled by position, so the order must match LayoutKey's members; swapping two of the same
    // type, such as the minimum and maximum size, would still compile. A new property that affects
    // layout belongs here, in LayoutKey and in LayoutIsCurrent, or changing it would leave the old
    // layout in use.
    cacheKey = {content,
                font,
                lineShaper,
                r,
                lineSpacing,
                color,
                fontSize,
                alignment,
                horizontalOverflow,
                verticalOverflow,
                supportRichText,
                resizeTextForBestFit,
                resizeTextMinSize,
                resizeTextMaxSize,
                true};
    parsed = RichText::Parse(content, supportRichText);
    TextSettings s;
    s.font = font;
    s.fontSize = fontSize;
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    s.bestFit = resizeTextForBestFit;
    s.minSize = resizeTextMinSize;
    s.maxSize = resizeTextMaxSize;
    s.shaper = lineShaper.get();
    s.color = color;
    s.rect = r;
    layout = TextLayout::Layout(parsed, s);
    // The mesh was built from the previous glyphs and has to be made again.
    meshDirty = true;
    return layout;
}

const std::vector<std::string>& Text::Hyperlinks() {
    // Called for its side effect of bringing parsed up to date. The returned reference is to that
    // member, so the next new layout changes its contents.
    Layout();
    return parsed.links;
}

void Text::PopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const TextLayoutResult& r = Layout();
    for (const LaidGlyph& g : r.glyphs) {
        if (!g.visible) continue;
        UIVertex q[4];
        float x0 = g.box.x, x1 = g.box.x + g.box.width, y0 = g.box.y, y1 = g.box.y + g.box.height;
        // Atlas rows run top to bottom: v grows downwards in the page.
        float u0 = g.uv.x, u1 = g.uv.x + g.uv.width, v0 = g.uv.y, v1 = g.uv.y + g.uv.height;
        // Corners run clockwise from the top left, and uv follows the same order, so the top edge
        // y1 pairs with the upper atlas row v0.
        Vector3 pos[4] = {{x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0}};
        Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        for (int i = 0; i < 4; ++i) {
            q[i].position = pos[i];
            q[i].color = g.color;
            q[i].uv0 = uv[i];
            // The page travels with the vertex so that CollectDraws can still sort triangles after
            // effects have added or removed some.
            q[i].uv1 = {static_cast<float>(g.page), 0};
        }
        vh.AddUIVertexQuad(q);
    }
}

void Text::CollectDraws(CanvasDrawContext& ctx) {
    const VertexHelper& vh = Mesh();
    Matrix4x4 m = transform()->localToWorldMatrix();
    // One run per atlas page (uv1.x carries the page of each glyph); effects
    // may have changed the vertex count, so split by triangle.
    std::map<int, TextRun> runs;
    for (size_t t = 0; t + 2 < vh.indices.size(); t += 3) {
        // One corner is enough, as PopulateMesh gives all four corners of a quad the same page.
        int page = static_cast<int>(vh.vertices[vh.indices[t]].uv1.x);
        TextRun& run = runs[page];
        for (size_t k = 0; k < 3; ++k) {
            const UIVertex& v = vh.vertices[vh.indices[t + k]];
            Color c = v.color;
            // Applied to a copy at draw time, so a change of canvas alpha needs no new mesh.
            c.a *= ctx.alpha;
            // Corners are copied rather than shared, so each index is simply the next vertex
            // number in its run.
            run.indices.push_back(static_cast<uint32_t>(run.vertices.size()));
            run.vertices.push_back({ctx.ToScreen(m.MultiplyPoint(v.position)), v.uv0, c});
        }
    }
    for (auto& [page, run] : runs) {
        run.atlasId = page;
        // Six indices make a quad, so 60 indices count as 10 glyphs; quads added by effects are
        // counted too.
        run.glyphCount = static_cast<int>(run.indices.size() / 6);
        run.grey = grey();
        run.clipped = ctx.clipped;
        run.clip = ctx.clip;
        ctx.list->Add(std::move(run), ctx.camera);
    }
    // Underlines: one bar per underlined stretch of a line, in the white block.
    const TextLayoutResult& r = layout;
    Vector2 white = GlyphAtlas::Shared().WhiteUV();
    TextRun bars;
    bars.atlasId = 0;
    auto addBar = [&](float x0, float x1, float baseline, float thickness, Color c) {
        Vector3 p[4] = {{x0, baseline - thickness, 0},
                        {x0, baseline, 0},
                        {x1, baseline, 0},
                        {x1, baseline - thickness, 0}};
        auto base = static_cast<uint32_t>(bars.vertices.size());
        c.a *= ctx.alpha;
        for (auto& v : p) bars.vertices.push_back({ctx.ToScreen(m.MultiplyPoint(v)), white, c});
        for (uint32_t k : {0u, 1u, 2u, 2u, 3u, 0u}) bars.indices.push_back(base + k);
    };
    for (const LaidLine& l : r.lines) {
        // Based on the size the layout reports, not the fontSize field. At 28 the bar is 2 thick
        // and its top edge lies 3.36 below the baseline; below 14 the thickness stays at 1.
        float thickness = std::max(1.0f, r.fontSize / 14.0f);
        float under = l.baseline - r.fontSize * 0.12f;
        for (const LaidGlyph& g : r.glyphs) {
            // The line's range is half-open: the character at l.last is not part of it.
            if (g.charIndex < l.first || g.charIndex >= l.last) continue;
            if (g.underline)
                addBar(g.box.x, g.box.x + std::max(g.box.width, 0.0f), under, thickness, g.color);
        }
    }
    if (!bars.indices.empty()) {
        bars.glyphCount = 0;
        bars.clipped = ctx.clipped;
        bars.clip = ctx.clip;
        ctx.list->Add(std::move(bars), ctx.camera);
    }
}

int Text::LinkAt(Vector2 p) {
    const TextLayoutResult& r = Layout();
    // A link can own several boxes. Edges count as inside, so a point on an edge shared by two
    // links goes to the lower index.
    for (size_t i = 0; i < r.linkBoxes.size(); ++i)
        for (const Rect& b : r.linkBoxes[i])
            if (p.x >= b.x && p.x <= b.x + b.width && p.y >= b.y && p.y <= b.y + b.height)
                return static_cast<int>(i);
    return -1;
}

bool Text::WantsPointerClick() const {
    // Searches the raw text, so asking costs no layout. A "#h" that yields no link is harmless:
    // OnPointerClick then gets -1 and returns.
    return supportRichText && (content.find("#h") != std::string::npos);
}

void Text::OnPointerClick(PointerEventData& data) {
    RectTransform* rt = rectTransform();
    Vector2 local;
    if (!rt || !RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, data.position,
                                                                         data.pressEventCamera, local))
        return;
    int link = LinkAt(local);
    if (link < 0) return;
    // LinkAt has just refreshed the layout, so the index fits parsed.links. The words are copied,
    // so h keeps them even if a handler sets a new text.
    TextHyperlink h{this, link, parsed.links[static_cast<size_t>(link)]};
    // Template bindings run before listeners added in code.
    onHyperlinkBindings.Dispatch(gameObject, h.text, link);
    onHyperlinkClick.Invoke(h);
}

void Text::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    Graphic::Deserialize(f, ctx);
    content = ctx.String(f, "text", content);
    std::string fontName = ctx.String(f, "font", "");
    // A font that cannot be loaded is reported, and the remaining fields are still read.
    if (!fontName.empty() && !SetFont(fontName)) ctx.Error("font", "no font \"" + fontName + "\"");
    fontSize = ctx.Int(f, "fontSize", fontSize);
    lineSpacing = ctx.Float(f, "lineSpacing", lineSpacing);
    std::string a = ctx.String(f, "alignment", "");
    if (!a.empty()) {
        bool known = false;
        for (int i = 0; i < 9; ++i)
            if (a == kAnchorNames[i]) {
                alignment = static_cast<TextAnchor>(i);
                known = true;
            }
        if (!known) ctx.Error("alignment", "unknown alignment \"" + a + "\"");
    }
    std::string ho = ctx.String(f, "horizontalOverflow", "");
    if (ho == "Wrap")
        horizontalOverflow = HorizontalWrapMode::Wrap;
    else if (ho == "Overflow")
        horizontalOverflow = HorizontalWrapMode::Overflow;
    else if (!ho.empty())
        ctx.Error("horizontalOverflow", "expected \"Wrap\" or \"Overflow\"");
    std::string vo = ctx.String(f, "verticalOverflow", "");
    if (vo == "Truncate")
        verticalOverflow = VerticalWrapMode::Truncate;
    else if (vo == "Overflow")
        verticalOverflow = VerticalWrapMode::Overflow;
    else if (!vo.empty())
        ctx.Error("verticalOverflow", "expected \"Truncate\" or \"Overflow\"");
    supportRichText = ctx.Bool(f, "richText", supportRichText);
    resizeTextForBestFit = ctx.Bool(f, "bestFit", resizeTextForBestFit);
    resizeTextMinSize = ctx.Int(f, "minSize", resizeTextMinSize);
    resizeTextMaxSize = ctx.Int(f, "maxSize", resizeTextMaxSize);
    onHyperlinkBindings.Read(f, "onHrefClick", ctx);
}

}  // namespace engine
