#pragma once
// The one contract between the engine and a renderer. A frame is
// BeginFrame, one Submit of the frame's draw list, EndFrame; ReadPixels reads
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
    // RGBA, 4 bytes a pixel, rows bottom to top. False when nothing can be read.
    virtual bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) = 0;
};

}  // namespace engine
