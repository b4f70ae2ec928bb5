#pragma once
// FreeType and the shared glyph cache. Every label asks here for a glyph at a
// pixel size; the first request renders it into an 8-bit atlas page (shelf
// packed) and later ones are a map lookup. The renderer uploads the pages
// whose version changed. A 3x3 white block at the start of page 0 serves
// underlines and other solid quads.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

struct FontFace {
    std::string file;
    int index = 0;
    void* face = nullptr;  // FT_Face
    float unitsPerEm = 1000;
    float ascender = 0, descender = 0, height = 0;  // font units (descender negative)
    int id = 0;
    ~FontFace();
    // nullptr (logged) when FreeType cannot open it.
    static std::shared_ptr<FontFace> Open(const std::string& file, int index);
    unsigned GlyphIndex(char32_t cp) const;
};

struct GlyphInfo {
    float advance = 0;            // pixels
    float left = 0, top = 0;      // bitmap offset from the pen (top above the baseline)
    float width = 0, height = 0;  // bitmap size in pixels
    int page = 0;
    Rect uv;  // in the page, 0..1
};

class GlyphAtlas {
public:
    static GlyphAtlas& Shared();
    static constexpr int kPageSize = 1024;

    const GlyphInfo& Get(FontFace& face, unsigned glyph, int pixelSize);
    // The centre of the white block (page 0).
    Vector2 WhiteUV() const;
    void AppendPages(DrawList& list) const;
    int PageCount() const { return static_cast<int>(pages.size()); }
    size_t GlyphCount() const { return glyphs.size(); }
    const std::vector<uint8_t>& PagePixels(int page) const {
        return pages.at(static_cast<size_t>(page)).pixels;
    }

private:
    GlyphAtlas();
    struct Page {
        std::vector<uint8_t> pixels;
        int shelfX = 0, shelfY = 0, shelfH = 0;
        uint64_t version = 1;
    };
    bool Place(int w, int h, int& page, int& x, int& y);
    std::vector<Page> pages;
    std::map<std::tuple<int, unsigned, int>, GlyphInfo> glyphs;
};

// The process-wide FreeType library (main thread).
void* FreeTypeLibrary();

}  // namespace engine
