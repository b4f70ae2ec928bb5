#pragma once
// Devanagari cannot be drawn one glyph per character: vowel signs go before
// their consonant, consonants join into conjuncts and half forms. A run of it
// is shaped with HarfBuzz on the face that holds it; every glyph of a cluster
// hangs on the cluster's first character, the others of the cluster draw
// nothing, so line breaking (at spaces) and hyperlinks keep working per
// character.

#include <vector>

namespace engine {

struct FontFace;

struct ClusterGlyph {
    unsigned glyph = 0;              // in the face
    float xOffset = 0, yOffset = 0;  // pixels from the pen, y up
    float advance = 0;               // pixels
};

class IndicShaper {
public:
    static bool IsDevanagari(char32_t c) {
        return (c >= 0x0900 && c <= 0x097F) || (c >= 0xA8E0 && c <= 0xA8FF) || c == 0x200C || c == 0x200D;
    }
    // out[i]: the glyphs character i of the run draws. False when the face
    // file cannot be shaped (the caller then draws character by character).
    static bool ShapeRun(const FontFace& face, const char32_t* run, int count, int pixelSize,
                         std::vector<std::vector<ClusterGlyph>>& out);
};

}  // namespace engine
