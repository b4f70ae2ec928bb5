// The game binary: the window by default, headless with --headless (and for
// the tools that only need the game loop).

#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless/HeadlessMain.h"
#ifdef SLOTDRIFT_HAS_DESKTOP
#include "platform/desktop/DesktopMain.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    [[maybe_unused]] bool headless = false;
    for (const auto& a : args)
        if (a == "--headless" || a == "--check-levels" || a == "--help" || a == "-h" || a == "--version")
            headless = true;
#ifdef SLOTDRIFT_HAS_DESKTOP
    if (!headless) {
        int code = DesktopMain(args);
        if (code != 3) return code;
        std::fprintf(stderr, "slotdrift: no display, running headless instead\n");
        args.push_back("--headless");
    }
#endif
    return HeadlessMain(args);
}
