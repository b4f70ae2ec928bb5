#pragma once
// The command line of the game binary.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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

    // Takes the options in `names`, each with its value, off `args` for a
    // platform's own parser (the window's --level, the page's --lang), leaving
    // the rest in order for Parse; false with a message naming an option that
    // comes without a value.
    using Taken = std::vector<std::pair<std::string, std::string>>;
    static bool TakeOptions(std::vector<std::string>& args, std::initializer_list<std::string_view> names,
                            Taken& taken, std::string& error);
    // The value of --aim (the finger held at a UI x): a number from -2000 to 2000.
    static bool ParseAim(const std::string& value, float& x, std::string& error);
};
