#pragma once
// Where things live: the content root (shipped data) and the data directory
// (the player's writable files). Set once by main(); tests point them at
// temporary folders.

#include <filesystem>
#include <string>

namespace engine {

class Paths {
public:
    // content/ of the build by default; --content DIR overrides.
    static const std::filesystem::path& ContentRoot();
    static void SetContentRoot(const std::filesystem::path& dir);
    static std::filesystem::path StreamingAssets() { return ContentRoot() / "StreamingAssets"; }
    static std::filesystem::path ResourcesRoot() { return ContentRoot() / "Resources"; }

    // --data-dir DIR, else $XDG_DATA_HOME/slotdrift, else ~/.local/share/slotdrift.
    static const std::filesystem::path& DataDir();
    static void SetDataDir(const std::filesystem::path& dir);
    // The default data directory from the environment (not created).
    static std::filesystem::path DefaultDataDir();
    // Creates the data directory when missing; false (and a logged error) when it cannot.
    static bool EnsureDataDir();
};

}  // namespace engine
