#pragma once
// The command line of the game binary.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct LaunchOptions {
    bool headless = false;
    bool help = false;
    bool version = false;
    double seconds = -1;           // --seconds: run this much virtual time, then quit
    std::string dataDir;           // --data-dir
    std::string contentDir;        // --content
    std::optional<uint32_t> seed;  // --seed
    std::string trackLog;          // --track-log FILE
    int autoplay = 0;              // --autoplay N
    std::string screenshot;        // --screenshot FILE
    int frames = 0;                // --frames N
    bool checkLevels = false;      // --check-levels
    std::string record;            // --record FILE
    std::string replay;            // --replay FILE

    // false with a message naming the argument when the command line is wrong.
    static bool Parse(const std::vector<std::string>& args, LaunchOptions& out, std::string& error);
    // false with a message naming the option when a file it writes cannot be
    // created (missing or read-only folder, a folder in its place).
    bool CheckOutputs(std::string& error) const;
    static std::string Usage();
};
