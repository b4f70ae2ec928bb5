/*
 * Gathers one frame's items into a vector per kind, while `order` keeps the sequence across kinds
 * as kind, index and camera, so walking it replays the adds in call order.
 */
#include "engine/render/DrawList.h"

namespace engine {

int DrawList::AddCamera(const CameraBlock& camera) {
    cameras.push_back(camera);
    return static_cast<int>(cameras.size()) - 1;
}

void DrawList::Add(SpriteQuad quad, int camera) {
    // The index is read before the push, so it names the slot the quad fills next: with 3 sprites
    // stored, it is 3.
    order.push_back({DrawKind::Sprite, static_cast<uint32_t>(sprites.size()), camera});
    sprites.push_back(std::move(quad));
}

void DrawList::Add(TextRun run, int camera) {
    order.push_back({DrawKind::Text, static_cast<uint32_t>(texts.size()), camera});
    texts.push_back(std::move(run));
}

void DrawList::Add(MeshItem mesh, int camera) {
    order.push_back({DrawKind::Mesh, static_cast<uint32_t>(meshes.size()), camera});
    meshes.push_back(std::move(mesh));
}

void DrawList::Clear() {
    cameras.clear();
    sprites.clear();
    texts.clear();
    meshes.clear();
    atlases.clear();
    order.clear();
}

size_t DrawList::GlyphCount() const {
    size_t n = 0;
    for (const TextRun& t : texts) n += static_cast<size_t>(t.glyphCount);
    return n;
}

}  // namespace engine
