#pragma once
// The headless renderer: draws nothing, counts what it was given and keeps a
// copy of the last draw list so tests can look at what would be on screen.

#include "engine/render/IRenderer.h"

namespace engine {

class NullRenderer : public IRenderer {
public:
    void BeginFrame(const FrameInfo& frame) override;
    void Submit(const DrawList& list) override;
    void EndFrame() override;
    // A black frame of the asked size (screenshots still produce a file).
    bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) override;

    long frames = 0;  // EndFrame calls
    long submits = 0;
    size_t sprites = 0;  // in the last submit
    size_t textRuns = 0;
    size_t glyphs = 0;
    size_t meshes = 0;
    size_t cameras = 0;
    FrameInfo lastFrame;
    DrawList last;  // copy of the last submit (atlas pixel pointers not kept)
};

}  // namespace engine
