/*
 * Turns a run of Devanagari characters into positioned glyphs, grouped by the character that draws
 * them. FontFor opens a HarfBuzz font the first time a file and face index are asked for and keeps
 * it in a static map behind a mutex. ShapeRun shapes the run with that font and scales the result
 * from font units to pixels.
 */
#include "engine/canvas/IndicShaper.h"

#include <hb.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "engine/canvas/GlyphAtlas.h"

namespace engine {

namespace {
// One HarfBuzz font per face file, made from the file itself, so it does not
// depend on the FreeType face's current size; positions come in font units.
struct HbFont {
    hb_font_t* font = nullptr;
    unsigned upem = 1000;
    ~HbFont() {
        if (font) hb_font_destroy(font);
    }
};

HbFont* FontFor(const FontFace& face) {
    static std::mutex mutex;
    static std::map<std::pair<std::string, int>, std::unique_ptr<HbFont>> fonts;
    std::lock_guard lock(mutex);
    auto& slot = fonts[{face.file, face.index}];
    // The slot is kept even when the file gives no usable face, so a bad file is opened once and
    // then answers nullptr from the map.
    if (!slot) {
        slot = std::make_unique<HbFont>();
        hb_blob_t* blob = hb_blob_create_from_file(face.file.c_str());
        hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(face.index));
        // The face holds its own reference to the blob, and the font to the face, so only the
        // local references are dropped here and below.
        hb_blob_destroy(blob);
        if (hb_face_get_glyph_count(hbFace) > 0) {
            slot->upem = hb_face_get_upem(hbFace);
            slot->font = hb_font_create(hbFace);
        }
        hb_face_destroy(hbFace);
    }
    return slot->font ? slot.get() : nullptr;
}
}  // namespace

bool IndicShaper::ShapeRun(const FontFace& face, const char32_t* run, int count, int pixelSize,
                           std::vector<std::vector<ClusterGlyph>>& out) {
    HbFont* f = FontFor(face);
    if (!f || count <= 0) return false;
    hb_buffer_t* buf = hb_buffer_create();
    hb_buffer_add_utf32(buf, reinterpret_cast<const uint32_t*>(run), count, 0, count);
    hb_buffer_set_direction(buf, HB_DIRECTION_LTR);
    hb_buffer_set_script(buf, HB_SCRIPT_DEVANAGARI);
    hb_buffer_set_language(buf, hb_language_from_string("hi", -1));
    // Cluster values stay in rising order and are indices into the run, which is what lets them
    // address out below.
    hb_buffer_set_cluster_level(buf, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_GRAPHEMES);
    hb_shape(f->font, buf, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
    // With 1000 units per em and a pixel size of 20 the scale is 0.02, so an advance of 600 units
    // becomes 12 pixels.
    const float scale = static_cast<float>(pixelSize) / static_cast<float>(f->upem);
    out.assign(static_cast<size_t>(count), {});
    for (unsigned j = 0; j < n; ++j) {
        size_t at = std::min<size_t>(info[j].cluster, static_cast<size_t>(count - 1));
        out[at].push_back(
            {info[j].codepoint, pos[j].x_offset * scale, pos[j].y_offset * scale, pos[j].x_advance * scale});
    }
    hb_buffer_destroy(buf);
    return true;
}

}  // namespace engine
