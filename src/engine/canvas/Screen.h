#pragma once
// The device screen as the game reads it. The platform sets it when the window
// opens or resizes; headless runs keep the design resolution so canvas units
// and pixels coincide.

namespace engine {

class Screen {
public:
    static int width;   // pixels
    static int height;  // pixels
    static float dpi;
    static void Set(int w, int h, float dotsPerInch = 0);
};

}  // namespace engine
