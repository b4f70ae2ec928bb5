// A window smaller than the frame the game lays out (a recording's screen
// size watched through a small window) is drawn at the window's size: the
// same picture, scaled, for a fraction of the pixels.

#include <algorithm>

#include "GlFixture.h"

namespace desktop_test {
namespace {

// `big` sampled down to width x height (nearest pixel).
Image Nearest(const Image& big, int width, int height) {
    Image out;
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int bx = std::min(big.width - 1, (2 * x + 1) * big.width / (2 * width));
            int by = std::min(big.height - 1, (2 * y + 1) * big.height / (2 * height));
            for (int c = 0; c < 4; ++c)
                out.rgba[(static_cast<size_t>(y) * width + x) * 4 + c] =
                    big.rgba[(static_cast<size_t>(by) * big.width + bx) * 4 + c];
        }
    return out;
}

}  // namespace

TEST_F(GameGlTest, SmallerOutputDrawsTheSamePictureForFewerPixels) {
    EnterLevel(20);
    renderer->countSamples = true;
    Frames(1);
    const long long fullSamples = renderer->samplesDrawn;
    Image full = Shot();

    // A third of the design size each way, as the replay test's window.
    const int w = GlWindow::kDesignWidth / 3, h = GlWindow::kDesignHeight / 3;
    renderer->SetOutputSize(w, h);
    Frames(1);
    const long long smallSamples = renderer->samplesDrawn;
    Image small;
    small.width = w;
    small.height = h;
    ASSERT_TRUE(renderer->ReadPixels(0, 0, w, h, small.rgba));
    Keep(small, "output-third");

    ASSERT_GT(fullSamples, 0);
    EXPECT_LT(smallSamples * 5, fullSamples)
        << "a ninth of the pixels should cost about a ninth of the fragments";
    // Viewports and scissors follow the scale: the 3D level, the HUD and its
    // clipped parts land where the full-size frame has them.
    EXPECT_LT(small.DifferenceFrom(Nearest(full, w, h), 40), 0.08);
    EXPECT_GT(small.DistinctColours(), 30);

    // Back to the frame's own size, the cost is back too.
    renderer->SetOutputSize(0, 0);
    Frames(1);
    EXPECT_GT(renderer->samplesDrawn * 10, fullSamples * 9);
    renderer->countSamples = false;
}

}  // namespace desktop_test
