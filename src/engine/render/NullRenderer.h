#pragma once
// The headless renderer: draws nothing. Building a draw list only to drop it
// would be most of a headless frame, so by default it asks for none; a test
// that looks at what would be on screen sets keepDrawLists, and then the
// renderer counts what it was given and keeps a copy of the last list.

#include "engine/render/IRenderer.h"

namespace engine {

class NullRenderer : public IRenderer {
public:
    void BeginFrame(const FrameInfo& frame) override;
    void Submit(const DrawList& list) override;
    void EndFrame() override;
    bool WantsDrawList() const override { return keepDrawLists; }
    // A black frame of the asked size (screenshots still produce a file).
    bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) override;

    bool keepDrawLists = false;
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
