/*
 * Holds the screen's size and density, keeping width and height at one or more.
 */
#include "engine/canvas/Screen.h"

namespace engine {

int Screen::width = 852;
int Screen::height = 1386;
float Screen::dpi = 326;

void Screen::Set(int w, int h, float dotsPerInch) {
    width = w > 0 ? w : 1;
    height = h > 0 ? h : 1;
    if (dotsPerInch > 0) dpi = dotsPerInch;
}

}  // namespace engine
