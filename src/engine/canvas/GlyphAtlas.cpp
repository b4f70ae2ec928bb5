/*
 * Opens faces through FreeType and packs their rendered glyphs into 8-bit square pages. Get
 * renders a glyph on its first request and asks Place for room on the last page; the outcome,
 * drawable or not, is cached under face id, glyph and size. Writing pixels raises the page's
 * version, which AppendPages hands to the draw list along with the pixels. The library handle, the
 * id counter and the shared atlas are process-wide and take no lock, so calls have to stay on one
 * thread.
 */
#include "engine/canvas/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Log.h"

namespace engine {

namespace {
struct Library {
    FT_Library lib = nullptr;
    Library() {
        if (FT_Init_FreeType(&lib) != 0) {
            Log::Error("FreeType: cannot start the library; text will not show");
            lib = nullptr;
        }
    }
};
// Never torn down: cached fonts may outlive any static destructor order.
Library& TheLibrary() {
    static Library* library = new Library;
    return *library;
}
// Ids are not reused, so glyphs cached for a closed face cannot be taken for those of a newer one.
int gNextFaceId = 1;
// Empty pixels kept to the right of and below each glyph, so that neighbours do not touch.
constexpr int kPad = 1;
}  // namespace

void* FreeTypeLibrary() {
    return TheLibrary().lib;
}

FontFace::~FontFace() {
    if (face) FT_Done_Face(static_cast<FT_Face>(face));
}

std::shared_ptr<FontFace> FontFace::Open(const std::string& file, int index) {
    auto lib = static_cast<FT_Library>(FreeTypeLibrary());
    if (!lib) return nullptr;
    FT_Face f = nullptr;
    if (FT_New_Face(lib, file.c_str(), index, &f) != 0 || !f) {
        Log::Error("Font: cannot open face " + std::to_string(index) + " of " + file);
        return nullptr;
    }
    // Makes FT_Get_Char_Index read its argument as a Unicode code point, which is what GlyphIndex
    // passes.
    FT_Select_Charmap(f, FT_ENCODING_UNICODE);
    auto out = std::make_shared<FontFace>();
    out->file = file;
    out->index = index;
    out->face = f;
    // The font metrics divide by this, so it must not be 0.
    out->unitsPerEm = f->units_per_EM > 0 ? f->units_per_EM : 1000;
    out->ascender = f->ascender;
    out->descender = f->descender;
    out->height = f->height;
    out->id = gNextFaceId++;
    return out;
}

unsigned FontFace::GlyphIndex(char32_t cp) const {
    return face ? FT_Get_Char_Index(static_cast<FT_Face>(face), cp) : 0;
}

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() {
    pages.push_back({});
    Page& p = pages.back();
    p.pixels.assign(static_cast<size_t>(kPageSize) * kPageSize, 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) p.pixels[static_cast<size_t>(y * kPageSize + x)] = 255;
    // Packing starts beside the white block, at x 4. The shelf height of 3 keeps the next shelf
    // below the block as well.
    p.shelfX = 3 + kPad;
    p.shelfH = 3;
}

Vector2 GlyphAtlas::WhiteUV() const {
    // 1.5 is the centre of the block's middle pixel, so the pixels around the sample are white
    // too.
    return {1.5f / kPageSize, 1.5f / kPageSize};
}

// Glyphs go left to right on a shelf as high as its tallest glyph; one that does not fit in the
// width starts a new shelf below. On a fresh page 0, a 10x12 glyph lands at (4, 0), moves shelfX
// to 15 and raises shelfH to 12.
bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
    if (w + kPad > kPageSize || h + kPad > kPageSize) return false;
    // The second round runs on the new empty page, where the size check above ensures a fit. Room
    // left on earlier pages is not tried again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Page& p = pages.back();
        if (p.shelfX + w + kPad > kPageSize) {
            p.shelfY += p.shelfH + kPad;
            p.shelfX = 0;
            p.shelfH = 0;
        }
        if (p.shelfY + h + kPad <= kPageSize) {
            page = static_cast<int>(pages.size()) - 1;
            x = p.shelfX;
            y = p.shelfY;
            p.shelfX += w + kPad;
            p.shelfH = std::max(p.shelfH, h);
            return true;
        }
        pages.push_back({});
        pages.back().pixels.assign(static_cast<size_t>(kPageSize) * kPageSize, 0);
    }
    return false;
}

const GlyphInfo& GlyphAtlas::Get(FontFace& face, unsigned glyph, int pixelSize) {
    // Clamped before the key is made, so sizes 512 and 600 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_tuple(face.id, glyph, pixelSize);
    if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
    GlyphInfo info;
    auto f = static_cast<FT_Face>(face.face);
    if (f && FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize)) == 0 &&
        FT_Load_Glyph(f, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
        // linearHoriAdvance is 16.16 fixed point: 786432 / 65536 is 12 pixels.
        FT_GlyphSlot s = f->glyph;
        // The unhinted advance keeps widths proportional to the size.
        info.advance = static_cast<float>(s->linearHoriAdvance) / 65536.0f;
        info.left = static_cast<float>(s->bitmap_left);
        info.top = static_cast<float>(s->bitmap_top);
        int w = static_cast<int>(s->bitmap.width), h = static_cast<int>(s->bitmap.rows);
        info.width = static_cast<float>(w);
        info.height = static_cast<float>(h);
        int page = 0, x = 0, y = 0;
        // A blank glyph such as a space has no bitmap, takes neither branch and keeps its advance.
        if (w > 0 && h > 0 && s->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && Place(w, h, page, x, y)) {
            Page& p = pages[static_cast<size_t>(page)];
            for (int row = 0; row < h; ++row) {
                // Rows lie pitch bytes apart, which can be more than the width.
                const unsigned char* src = s->bitmap.buffer + row * s->bitmap.pitch;
                std::copy(src, src + w, p.pixels.begin() + static_cast<long>((y + row) * kPageSize + x));
            }
            ++p.version;
            info.page = page;
            float inv = 1.0f / kPageSize;
            info.uv = {x * inv, y * inv, w * inv, h * inv};
        } else if (w > 0 && h > 0) {
            info.width = info.height = 0;  // colour bitmaps or a full atlas: keep the advance only
        }
    }
    // A glyph that failed to load is stored as zeros and not tried again. Later inserts into a
    // std::map leave this reference valid.
    return glyphs.emplace(key, info).first->second;
}

// Versions are read at the time of the call, so glyphs needed this frame should be requested
// before it.
void GlyphAtlas::AppendPages(DrawList& list) const {
    for (size_t i = 0; i < pages.size(); ++i)
        list.atlases.push_back(
            {static_cast<int>(i), kPageSize, kPageSize, pages[i].pixels.data(), pages[i].version});
}

}  // namespace engine
