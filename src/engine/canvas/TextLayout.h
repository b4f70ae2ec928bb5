#pragma once
// Lays styled text out in a rectangle: glyph boxes from the font's real
// metrics, lines broken at spaces, between CJK characters (not before closing
// punctuation) and at Thai word boundaries found by libthai; a word longer
// than the line breaks between characters. Lines draw left to right: text that
// arrives already shaped and in drawing order is laid as it is, text in
// logical order comes with a LineShaper that orders each line after breaking.

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/Font.h"
#include "engine/canvas/LineShaper.h"
#include "engine/canvas/RichText.h"
#include "engine/core/Math.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextSettings {
    std::shared_ptr<Font> font;
    int fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // horizontal overflow: Wrap (true) or Overflow
    bool truncate = true;  // vertical overflow: Truncate (true) or Overflow
    bool bestFit = false;
    int minSize = 10, maxSize = 40;
    Color color = Color::White();
    Rect rect;  // the label's rectangle, pivot-origin local space
    // Not owned; set for text in logical order that must be shaped and put in
    // drawing order line by line (right-to-left scripts).
    const LineShaper* shaper = nullptr;
};

struct LaidGlyph {
    Rect box;  // local space, y up
    Rect uv;
    char32_t cp = 0;  // the character drawn (after shaping)
    int page = 0;
    Color color;
    int charIndex = 0;  // into the styled characters (the shaped ones with a shaper)
    int link = -1;
    bool underline = false;
    bool visible = false;  // has pixels (spaces do not)
};

struct LaidLine {
    int first = 0, last = 0;  // character range [first, last)
    float width = 0;          // without trailing spaces
    float height = 0;
    float baseline = 0;  // local y
    float x = 0;         // local x of the line start
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;  // one per laid character (line breaks excluded)
    std::vector<LaidLine> lines;
    int fontSize = 0;       // used (best fit may shrink it)
    int missingGlyphs = 0;  // characters no face of the font has
    std::vector<char32_t> missing;
    bool truncated = false;     // lines were dropped
    bool brokeWord = false;     // a word longer than the line was split between letters
    float preferredWidth = 0;   // widest line laid without wrapping
    float preferredHeight = 0;  // height of all lines at the rectangle's width
    // Boxes of each hyperlink, by link index.
    std::vector<std::vector<Rect>> linkBoxes;
};

class TextLayout {
public:
    static TextLayoutResult Layout(const RichTextResult& text, const TextSettings& settings);
    // Break opportunities: out[i] true when a line may start at character i.
    static std::vector<bool> BreakOpportunities(const std::vector<StyledChar>& chars);
    static bool IsCJK(char32_t cp);
    static bool IsThai(char32_t cp) { return cp >= 0x0E00 && cp <= 0x0E7F; }

    // Every paragraph of `text` through the shaper, line feeds kept.
    static RichTextResult ShapeParagraphs(const RichTextResult& text, const LineShaper& shaper);

private:
    // `order`, when set, puts each laid line in drawing order.
    static TextLayoutResult LayoutShaped(const RichTextResult& text, const TextSettings& s,
                                         const LineShaper* order);
    static TextLayoutResult LayoutAtSize(const RichTextResult& text, const TextSettings& s, int size,
                                         bool wrap, const LineShaper* order);
};

}  // namespace engine
