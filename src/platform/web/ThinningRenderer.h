#pragma once
// A renderer in front of another that can let frames pass undrawn. A replay in
// the page runs many recorded frames per animation frame and only the last
// one is seen: the draw list is still built every frame (as headless builds it
// for its null renderer, so the run is the same), only the drawing is skipped.

#include <memory>

#include "engine/render/IRenderer.h"

class ThinningRenderer : public engine::IRenderer {
public:
    explicit ThinningRenderer(std::unique_ptr<engine::IRenderer> inner) : inner(std::move(inner)) {}

    bool draw = true;  // the coming frames are drawn

    void BeginFrame(const engine::FrameInfo& frame) override {
        if (draw) inner->BeginFrame(frame);
    }
    void Submit(const engine::DrawList& list) override {
        if (draw) inner->Submit(list);
    }
    void EndFrame() override {
        if (draw) inner->EndFrame();
    }
    bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) override {
        return inner->ReadPixels(x, y, width, height, rgba);
    }

private:
    std::unique_ptr<engine::IRenderer> inner;
};
