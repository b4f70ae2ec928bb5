/*
 * Stands in for a drawing renderer by counting calls and, on each Submit, overwriting the per-list
 * counts and the kept copy.
 */
#include "engine/render/NullRenderer.h"

namespace engine {

void NullRenderer::BeginFrame(const FrameInfo& frame) {
    lastFrame = frame;
}

void NullRenderer::Submit(const DrawList& list) {
    ++submits;
    sprites = list.sprites.size();
    textRuns = list.texts.size();
    glyphs = list.GlyphCount();
    meshes = list.meshes.size();
    cameras = list.cameras.size();
    last = list;
    // The copy doesn't own the pixels, and a kept pointer could outlive them.
    for (AtlasPage& page : last.atlases) page.pixels = nullptr;
}

void NullRenderer::EndFrame() {
    ++frames;
}

bool NullRenderer::ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) {
    (void)x;
    (void)y;
    if (width <= 0 || height <= 0) return false;
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    // Sets alpha only: two pixels become 0,0,0,255,0,0,0,255.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace engine
