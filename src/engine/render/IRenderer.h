#pragma once
// The one contract between the engine and a renderer. A frame is
// BeginFrame, one Submit of the frame's draw list (unless the renderer wants
// none), EndFrame; ReadPixels reads
// the frame just drawn (before EndFrame presents it), for screenshots.

#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

struct FrameInfo {
    int width = 0, height = 0;  // pixels
    long frame = 0;
};

class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void BeginFrame(const FrameInfo& frame) = 0;
    virtual void Submit(const DrawList& list) = 0;
    virtual void EndFrame() = 0;
    // False when the renderer would throw the list away: the frame then skips
    // building it, and Submit is not called.
    virtual bool WantsDrawList() const { return true; }
    // RGBA, 4 bytes a pixel, rows bottom to top. False when nothing can be read.
    virtual bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) = 0;
};

}  // namespace engine
