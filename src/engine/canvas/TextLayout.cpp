/*
 * Turns styled characters into positioned glyph boxes, lines and link rectangles. Layout first
 * shapes the paragraphs when there is a shaper, then LayoutShaped tries one or more font sizes and
 * picks a result. Each try is a complete LayoutAtSize pass: measure the characters through the
 * font and the shared glyph atlas, reshape Devanagari runs, cut lines greedily, drop lines that do
 * not fit, and place the rest from the top down. Lines and glyphs refer to characters by index
 * into the laid text.
 */
#include "engine/canvas/TextLayout.h"

#include <algorithm>
#include <cwchar>

#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include "engine/canvas/GlyphAtlas.h"
#include "engine/canvas/IndicShaper.h"

namespace engine {

namespace {
bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0;
}

// Kinsoku: characters that may not start a line, and ones that may not end one.
bool NoBreakBefore(char32_t c) {
    static const std::u32string chars =
        U"、。，．・：；？！ー）」』】〕〉》’”ゝゞ々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ〜…‥,.!?:;)]}"
        U"%";
    return chars.find(c) != std::u32string::npos;
}
bool NoBreakAfter(char32_t c) {
    static const std::u32string chars = U"（「『【〔〈《‘“([{";
    return chars.find(c) != std::u32string::npos;
}

// Created on first use and then shared by later calls. th_brk_new returns null when no dictionary
// can be loaded, so the result must be checked.
ThBrk* ThaiBreaker() {
    static ThBrk* brk = th_brk_new(nullptr);
    return brk;
}

// Depends on TextAnchor listing rows of three, top row first: LowerCenter is 7, giving h = 7 % 3 =
// 1 (centre) and v = 7 / 3 = 2 (bottom).
TextAnchor Anchor(TextAnchor a, int& h, int& v) {
    int i = static_cast<int>(a);
    h = i % 3;
    v = i / 3;
    return a;
}
}  // namespace

bool TextLayout::IsCJK(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

std::vector<bool> TextLayout::BreakOpportunities(const std::vector<StyledChar>& chars) {
    size_t n = chars.size();
    std::vector<bool> out(n, false);
    for (size_t i = 1; i < n; ++i) {
        char32_t prev = chars[i - 1].cp, cur = chars[i].cp;
        // A no-break space holds its neighbours together ("GARÉ !").
        if (IsSpace(prev) && prev != 0xA0 && !IsSpace(cur)) out[i] = true;
        // One CJK neighbour is enough, so Latin text may part from a kanji beside it. The pair 本、
        // stays together because 、 may not start a line.
        if ((IsCJK(prev) || IsCJK(cur)) && !IsSpace(cur) && !NoBreakBefore(cur) && !NoBreakAfter(prev))
            out[i] = true;
        // Allows a break after a hyphen inside a word, as before the k of "well-known"; a hyphen
        // that opens the text or follows a space stays with what comes next, as in "-5".
        if (prev == '-' && !IsSpace(cur) && i >= 2 && !IsSpace(chars[i - 2].cp)) out[i] = true;
    }
    // Thai runs: ask libthai for word boundaries inside each run.
    for (size_t i = 0; i < n;) {
        if (!IsThai(chars[i].cp)) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < n && IsThai(chars[j].cp)) ++j;
        if (ThBrk* brk = ThaiBreaker()) {
            std::wstring run;
            for (size_t k = i; k < j; ++k) run.push_back(static_cast<wchar_t>(chars[k].cp));
            std::vector<int> pos(run.size() + 1);
            // Positions count from the start of the run: a 3 in a run starting at character 4
            // marks character 7. Zero and the run's length are skipped, as the rules above decide
            // those edges and the latter may lie past the end of out. The cast needs wchar_t and
            // thwchar_t to have the same size.
            int count = th_brk_wc_find_breaks(brk, reinterpret_cast<const thwchar_t*>(run.c_str()),
                                              pos.data(), pos.size());
            for (int k = 0; k < count; ++k)
                if (pos[static_cast<size_t>(k)] > 0 &&
                    static_cast<size_t>(pos[static_cast<size_t>(k)]) < run.size())
                    out[i + static_cast<size_t>(pos[static_cast<size_t>(k)])] = true;
        }
        i = j;
    }
    return out;
}

// The paragraph is copied back at whatever length the shaper leaves it, so indices into the result
// need not match those of text. Links are copied unchanged, keeping link numbers valid. An empty
// paragraph, as between two line feeds, also goes to the shaper.
RichTextResult TextLayout::ShapeParagraphs(const RichTextResult& text, const LineShaper& shaper) {
    RichTextResult out;
    out.links = text.links;
    out.chars.reserve(text.chars.size());
    std::vector<StyledChar> paragraph;
    auto flush = [&] {
        shaper.ShapeParagraph(paragraph);
        out.chars.insert(out.chars.end(), paragraph.begin(), paragraph.end());
        paragraph.clear();
    };
    for (const StyledChar& c : text.chars) {
        if (c.cp == '\n') {
            flush();
            out.chars.push_back(c);
        } else {
            paragraph.push_back(c);
        }
    }
    flush();
    return out;
}

TextLayoutResult TextLayout::Layout(const RichTextResult& text, const TextSettings& s) {
    if (s.shaper) {
        // Shaped once for every size tried: joining does not depend on the size.
        RichTextResult shaped = ShapeParagraphs(text, *s.shaper);
        TextSettings rest = s;
        rest.shaper = nullptr;
        return LayoutShaped(shaped, rest, s.shaper);
    }
    return LayoutShaped(text, s, nullptr);
}

TextLayoutResult TextLayout::LayoutShaped(const RichTextResult& text, const TextSettings& s,
                                          const LineShaper* order) {
    if (!s.bestFit) return LayoutAtSize(text, s, s.fontSize, s.wrap, order);
    // The largest size in [minSize, maxSize] whose lines all fit the rectangle
    // without splitting a word ("Приветственн" / "ый").
    int lo = std::max(1, s.minSize), hi = std::max(lo, s.maxSize);
    auto fits = [&](const TextLayoutResult& r) {
        if (r.truncated || r.brokeWord) return false;
        if (r.preferredHeight > s.rect.height + 0.01f) return false;
        for (const LaidLine& l : r.lines)
            if (l.width > s.rect.width + 0.01f) return false;
        return true;
    };
    TextLayoutResult best = LayoutAtSize(text, s, lo, s.wrap, order);
    while (lo < hi) {
        // Rounding up keeps the search moving: with lo 10 and hi 11, a mid of 10 that fits would
        // leave lo at 10 forever. The search relies on smaller sizes fitting whenever a larger one
        // does.
        int mid = (lo + hi + 1) / 2;
        TextLayoutResult r = LayoutAtSize(text, s, mid, s.wrap, order);
        if (fits(r)) {
            lo = mid;
            best = std::move(r);
        } else {
            hi = mid - 1;
        }
    }
    if (best.fontSize != lo) best = LayoutAtSize(text, s, lo, s.wrap, order);
    if (s.wrap && best.lines.size() > 1 && fits(best) && best.lines.back().width < s.rect.width * 0.3f) {
        // A size a little smaller that takes fewer lines reads better than one
        // that leaves a word or two alone on a short last line ("…ました" /
        // "か？"); full lines of a longer text keep the larger size.
        const int least = std::max(std::max(1, s.minSize), (lo * 85 + 99) / 100);
        // least is 85 percent of the found size, rounded up, but not below minSize: 20 gives 17,
        // so 19, 18 and 17 are tried. Going down one by one returns the largest size that saves a
        // line.
        for (int size = lo - 1; size >= least; --size) {
            TextLayoutResult r = LayoutAtSize(text, s, size, s.wrap, order);
            if (fits(r) && r.lines.size() < best.lines.size()) return r;
        }
    }
    if (lo == std::max(1, s.minSize) && !fits(best)) {
        // Even the smallest size splits a word, drops a line or runs past the
        // box: a little smaller text reads better than "ÜBERSPRINGE" / "N", so
        // go on down to half the smallest size, and keep the smallest size
        // when nothing there fits either.
        const int floor = std::min(lo, std::max(8, lo / 2));
        // A smallest size of 10 gives a floor of 8, so 9 and 8 are tried; 20 goes down to 10. At 8
        // or less, floor equals lo and the loop does not run.
        for (int size = lo - 1; size >= floor; --size) {
            TextLayoutResult r = LayoutAtSize(text, s, size, s.wrap, order);
            if (fits(r)) return r;
        }
    }
    return best;
}

TextLayoutResult TextLayout::LayoutAtSize(const RichTextResult& text, const TextSettings& s, int size,
                                          bool wrap, const LineShaper* order) {
    TextLayoutResult r;
    r.fontSize = size;
    r.linkBoxes.resize(text.links.size());
    const auto& chars = text.chars;
    size_t n = chars.size();
    Font* font = s.font.get();
    GlyphAtlas& atlas = GlyphAtlas::Shared();

    // Per character: advance and bitmap box at its size.
    struct Measured {
        float advance = 0;
        const GlyphInfo* info = nullptr;
        int size = 0;
        FontFace* face = nullptr;
        std::vector<ClusterGlyph> cluster;  // shaped runs: the glyphs this character draws
        bool shaped = false;
    };
    std::vector<Measured> m(n);
    for (size_t i = 0; i < n; ++i) {
        char32_t cp = chars[i].cp;
        // A character with its own size keeps it at every size best fit tries; the others follow
        // size.
        m[i].size = chars[i].size > 0 ? chars[i].size : size;
        if (cp == '\n' || cp == '\r' || !font) continue;
        char32_t look = cp == '\t' ? U' ' : cp;
        Font::GlyphRef g = font->Resolve(look);
        if (!g.found && !IsSpace(cp) && cp != 0x200B && cp != 0xFEFF) {
            ++r.missingGlyphs;
            r.missing.push_back(cp);
        }
        FontFace* face = font->Face(g.face);
        if (!face) continue;
        m[i].face = face;
        m[i].info = &atlas.Get(*face, g.glyph, m[i].size);
        m[i].advance = m[i].info->advance * (cp == '\t' ? 4.0f : 1.0f);
    }
    // Devanagari runs of one face and size are shaped as a whole.
    for (size_t i = 0; i < n;) {
        if (!IndicShaper::IsDevanagari(chars[i].cp) || !m[i].face) {
            ++i;
            continue;
        }
        size_t j = i;
        std::u32string run;
        // Zero-width joiners and non-joiners (U+200D, U+200C) stay in the run whichever face they
        // resolved to, because a cut there would shape the two sides apart. The first character
        // passes the test, so j moves past i.
        while (j < n && IndicShaper::IsDevanagari(chars[j].cp) && m[j].size == m[i].size &&
               (m[j].face == m[i].face || !m[j].face || chars[j].cp == 0x200C || chars[j].cp == 0x200D))
            run.push_back(chars[j++].cp);
        std::vector<std::vector<ClusterGlyph>> glyphs;
        // glyphs holds one list per character of the run. When shaping fails, the single-character
        // measurements from the first loop stay in use.
        if (IndicShaper::ShapeRun(*m[i].face, run.data(), static_cast<int>(run.size()), m[i].size, glyphs)) {
            for (size_t k = i; k < j; ++k) {
                Measured& mk = m[k];
                mk.face = m[i].face;
                mk.shaped = true;
                mk.cluster = std::move(glyphs[k - i]);
                mk.info = nullptr;
                mk.advance = 0;
                for (const ClusterGlyph& cg : mk.cluster) mk.advance += cg.advance;
            }
        }
        i = j;
    }

    std::vector<bool> breaks = BreakOpportunities(chars);
    float maxWidth = wrap ? std::max(0.0f, s.rect.width) : 1e30f;

    // Greedy lines.
    std::vector<LaidLine> lines;
    size_t start = 0;
    // start may equal n, so empty text gives one empty line and "a" with a line feed gives a
    // second, empty one. The last line sets next to n + 1, which ends the loop.
    while (start <= n) {
        LaidLine line;
        line.first = static_cast<int>(start);
        float x = 0, widthNoTrail = 0;
        size_t i = start, lastBreak = start, end = n, next = n + 1;
        for (; i < n; ++i) {
            char32_t cp = chars[i].cp;
            if (cp == '\n') {
                end = i;
                next = i + 1;
                break;
            }
            if (i > start && breaks[i]) lastBreak = i;
            float nx = x + m[i].advance;
            // Spaces do not overflow a line; they hang past its end. The i > start test leaves at
            // least one character on a line, so a box narrower than a single letter still makes
            // progress.
            if (!IsSpace(cp) && nx > maxWidth + 0.01f && i > start) {
                // With 10-wide characters and a width of 50, "abc defg" overflows at e and the
                // break before d wins: the line is "abc " with width 30. With no break since
                // start, the cut falls at i, inside a word.
                size_t cut = lastBreak > start ? lastBreak : i;
                if (cut == i && !breaks[i]) r.brokeWord = true;
                end = cut;
                next = cut;
                break;
            }
            x = nx;
            if (!IsSpace(cp)) widthNoTrail = x;
        }
        if (i == n) {
            end = n;
            next = n + 1;
        }
        line.last = static_cast<int>(end);
        // Width of the kept characters, trailing spaces hang.
        float w = 0, wt = 0;
        int lineSize = 0;
        // Measured again because the cut may lie well before the character that overflowed. The
        // largest character size in the line sets its height.
        for (size_t k = start; k < end; ++k) {
            w += m[k].advance;
            if (!IsSpace(chars[k].cp)) wt = w;
            lineSize = std::max(lineSize, m[k].size);
        }
        (void)widthNoTrail;
        if (lineSize == 0) lineSize = size;
        line.width = wt;
        line.height =
            (font ? font->LineHeight(static_cast<float>(lineSize)) : lineSize * 1.2f) * s.lineSpacing;
        lines.push_back(line);
        start = next;
    }

    float total = 0;
    for (const LaidLine& l : lines) total += l.height;
    r.preferredHeight = total;
    if (!wrap) {
        for (const LaidLine& l : lines) r.preferredWidth = std::max(r.preferredWidth, l.width);
    } else {
        // A second layout without wrapping gives the natural width; with wrap false it does not
        // call itself again. Width does not depend on drawing order, so no order is passed.
        r.preferredWidth = LayoutAtSize(text, s, size, false, nullptr).preferredWidth;
    }

    // Vertical truncation drops the lines that do not fit whole.
    if (s.truncate) {
        float used = 0;
        size_t keep = 0;
        for (; keep < lines.size(); ++keep) {
            if (used + lines[keep].height > s.rect.height + 0.01f) break;
            used += lines[keep].height;
        }
        if (keep < lines.size()) {
            r.truncated = true;
            lines.resize(keep);
        }
        // Alignment below then centres or bottom-aligns the kept lines only, while preferredHeight
        // still covers all lines.
        total = used;
    }

    int h = 0, v = 0;
    Anchor(s.alignment, h, v);
    float top = s.rect.y + s.rect.height;
    // y is the top of the next line and grows upwards. For a rectangle from 0 to 100 and 40 of
    // text, middle starts at 100 - 60 / 2 = 70 and lower at 40.
    float y = v == 0 ? top : v == 1 ? top - (s.rect.height - total) / 2 : s.rect.y + total;
    for (LaidLine& l : lines) {
        int lineSize = 0;
        for (int k = l.first; k < l.last; ++k) lineSize = std::max(lineSize, m[static_cast<size_t>(k)].size);
        if (lineSize == 0) lineSize = size;
        float ascent = font ? font->Ascent(static_cast<float>(lineSize)) : lineSize * 0.8f;
        // The extra spacing of lineSpacing goes below the line.
        l.baseline = y - ascent;
        // l.width leaves out trailing spaces, so they do not shift centred or right-aligned text.
        // A 40-wide line in a 100-wide rectangle starts 30 in when centred, 60 when right-aligned.
        l.x = s.rect.x + (h == 0 ? 0 : h == 1 ? (s.rect.width - l.width) / 2 : s.rect.width - l.width);
        float pen = l.x;
        // Drawing order: logical, or the shaper's for the line without its
        // trailing spaces (they hang past the end, whichever side that is).
        std::vector<int> drawOrder;
        drawOrder.reserve(static_cast<size_t>(l.last - l.first));
        int kept = l.last;
        while (kept > l.first && IsSpace(chars[static_cast<size_t>(kept - 1)].cp)) --kept;
        if (order && kept > l.first) {
            for (int at : order->VisualOrder(&chars[static_cast<size_t>(l.first)], kept - l.first))
                drawOrder.push_back(l.first + at);
        } else {
            for (int k = l.first; k < kept; ++k) drawOrder.push_back(k);
        }
        for (int k = kept; k < l.last; ++k) drawOrder.push_back(k);
        for (int k : drawOrder) {
            const StyledChar& c = chars[static_cast<size_t>(k)];
            const Measured& mk = m[static_cast<size_t>(k)];
            LaidGlyph g;
            g.charIndex = k;
            g.cp = c.cp;
            g.link = c.link;
            g.underline = c.underline;
            g.color = c.hasColor ? c.color : s.color;
            if (mk.shaped) {
                // Every glyph of the cluster, drawn from this character's pen.
                float at = pen;
                bool first = true;
                for (const ClusterGlyph& cg : mk.cluster) {
                    const GlyphInfo& gi = atlas.Get(*mk.face, cg.glyph, mk.size);
                    LaidGlyph part = g;
                    if (gi.width > 0) {
                        part.visible = true;
                        // The glyph's top is measured up from the baseline, so top - height is the
                        // lower edge: top 10 and height 12 reach 2 below the baseline.
                        part.box = {at + cg.xOffset + gi.left, l.baseline + cg.yOffset + gi.top - gi.height,
                                    gi.width, gi.height};
                        part.uv = gi.uv;
                        part.page = gi.page;
                    } else {
                        part.box = {at, l.baseline, cg.advance, 0};
                    }
                    if (!first) part.cp = 0;  // the character is the first glyph's
                    first = false;
                    r.glyphs.push_back(part);
                    at += cg.advance;
                }
                // A character left without glyphs by shaping still gets one invisible entry, so
                // its charIndex can be found among the glyphs.
                if (mk.cluster.empty()) {
                    g.box = {pen, l.baseline, 0, 0};
                    r.glyphs.push_back(g);
                }
            } else if (mk.info && mk.info->width > 0) {
                g.visible = true;
                g.box = {pen + mk.info->left, l.baseline + mk.info->top - mk.info->height, mk.info->width,
                         mk.info->height};
                g.uv = mk.info->uv;
                g.page = mk.info->page;
            } else {
                g.box = {pen, l.baseline, mk.advance, 0};
            }
            if (c.link >= 0 && static_cast<size_t>(c.link) < r.linkBoxes.size()) {
                float asc = font ? font->Ascent(static_cast<float>(mk.size)) : mk.size * 0.8f;
                float desc = font ? font->Descent(static_cast<float>(mk.size)) : mk.size * 0.2f;
                // One box per character at its own size, so a link that wraps has boxes on each
                // line it touches.
                r.linkBoxes[static_cast<size_t>(c.link)].push_back(
                    {pen, l.baseline - desc, mk.advance, asc + desc});
            }
            pen += mk.advance;
            if (!mk.shaped) r.glyphs.push_back(g);
        }
        y -= l.height;
    }
    r.lines = std::move(lines);
    return r;
}

}  // namespace engine
