// The game binary: the window by default, headless with --headless (and for
// the tools that only need the game loop).

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Paths.h"
#include "platform/headless/HeadlessMain.h"
#ifdef SLOTDRIFT_HAS_DESKTOP
#include "platform/desktop/DesktopMain.h"
#endif

namespace {

// An installed game keeps its content folder at a fixed place beside the
// binary (share/slotdrift/content next to bin/); a build-tree binary has none
// there and reads the source tree's. --content still overrides either.
void FindInstalledContent() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return;
    std::filesystem::path content = (exe.parent_path() / SLOTDRIFT_INSTALLED_CONTENT).lexically_normal();
    if (std::filesystem::is_regular_file(content / "Scenes" / "Main.json", ec))
        engine::Paths::SetContentRoot(content);
}

}  // namespace

int main(int argc, char** argv) {
    FindInstalledContent();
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
