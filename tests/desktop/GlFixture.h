#pragma once
// One game session drawn by the OpenGL renderer into a hidden 852 x 1386
// window, in virtual time. Without a display SDL's offscreen driver (EGL on
// Mesa) stands in; without any GL the tests skip.
//
// SLOTDRIFT_SHOT_DIR=<folder> also writes the named shots there at half size.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "platform/desktop/GlRenderer.h"
#include "platform/desktop/GlWindow.h"
#include "platform/headless/GameSession.h"

namespace desktop_test {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows bottom to top

    engine::Color At(int x, int y) const;
    // Distinct colours after quantising to 4 bits a channel; a blank frame has 1.
    int DistinctColours() const;
    // Share of pixels (sampled every 4th) whose colour differs by more than `tolerance` (0..255 a channel).
    double DifferenceFrom(const Image& other, int tolerance = 24) const;
    bool Write(const std::filesystem::path& file, int downscale = 2) const;
};

// A GL window and context for one test.
class GlTest : public ::testing::Test {
protected:
    GlWindow window;
    void SetUp() override;
};

class GameGlTest : public GlTest {
protected:
    std::unique_ptr<GameSession> session;
    GlRenderer* renderer = nullptr;
    engine::LogCapture log;
    std::filesystem::path dataDir;

    void SetUp() override;
    void TearDown() override;
    void Frames(int n);
    Image Shot();
    // Writes the shot to SLOTDRIFT_SHOT_DIR when set.
    void Keep(const Image& image, const std::string& name);
    // Past the loading screen: the first level with its HUD, whatever the
    // loading screen would have waited for.
    void EnterLevel(int oneBasedLevel);
    // The finger at UI-root x `uiX`, half-way up the screen.
    void Press(float uiX);
    void Release(float uiX);
};

}  // namespace desktop_test
