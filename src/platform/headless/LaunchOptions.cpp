/*
 * Turns command-line words into a LaunchOptions and refuses bad values with a message that names
 * the argument. Parse reads the words left to right and stops at the first bad one. A front end
 * with options of its own calls TakeOptions before Parse, because Parse refuses every word it does
 * not know. CheckOutputs runs on the filled struct and only queries the file system, so it creates
 * no file.
 */
#include "platform/headless/LaunchOptions.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

namespace {

// Accepts the text only when the whole of it is one finite number. "5s" fails because stod stops
// after 1 of 2 characters, and "inf" or "nan" fail the isfinite test. The output may already be
// overwritten when the answer is false.
bool ParseDouble(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        // stod throws on text without a number and on values a double cannot hold; both count as a
        // bad value.
        return false;
    }
}

// A longer run would overflow the frame count; no test or demo needs more than a day.
constexpr double kMaxSeconds = 86400.0 * 7;

// Whether a file can be created or replaced at `path`: not a folder, in a
// folder that exists and can be written.
bool CanWrite(const std::string& path, std::string& why) {
    namespace fs = std::filesystem;
    // With an error_code these queries do not throw; one that fails answers false and the next
    // test decides.
    std::error_code ec;
    fs::path p(path);
    if (fs::is_directory(p, ec)) {
        why = "it is a folder";
        return false;
    }
    // An existing file is judged by its own permission alone, so the folder is not looked at.
    if (fs::exists(p, ec)) {
        if (::access(p.c_str(), W_OK) != 0) {
            why = "the file is not writable";
            return false;
        }
        return true;
    }
    fs::path dir = p.parent_path();
    // A bare name such as "run.log" has an empty parent path, which stands for the current folder.
    if (dir.empty()) dir = ".";
    if (!fs::is_directory(dir, ec)) {
        why = "the folder " + dir.string() + " does not exist";
        return false;
    }
    if (::access(dir.c_str(), W_OK) != 0) {
        why = "the folder " + dir.string() + " is not writable";
        return false;
    }
    return true;
}

// from_chars takes no leading space or plus sign and reports overflow, so 4294967296 is refused
// for a uint32_t. The end pointer must reach the end of the text, which refuses "12x".
template <class T>
bool ParseInteger(const std::string& text, T& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

}  // namespace

// Values go straight into the struct, so options before a bad one stay set when this returns
// false. When an option is repeated, the last one wins.
bool LaunchOptions::Parse(const std::vector<std::string>& args, LaunchOptions& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the index onto the value, so the loop goes on with the word after it. An empty
        // value is refused because an empty string in the struct means the option was not given.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--check-levels") {
            o.checkLevels = true;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            // Zero is allowed and differs from the default of -1. The upper limit is 86400 * 7 =
            // 604800 seconds.
            if (!ParseDouble(v, o.seconds) || o.seconds < 0 || o.seconds > kMaxSeconds) {
                error = "--seconds expects a number of seconds from 0 to " +
                        std::to_string(static_cast<long>(kMaxSeconds)) + ", got \"" + v + "\"";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // Parsed into a local first, so the optional seed is set only by a good value, and
            // seed 0 stays distinct from no seed.
            uint32_t s = 0;
            if (!ParseInteger(v, s)) {
                error = "--seed expects an integer from 0 to 4294967295, got \"" + v + "\"";
                return false;
            }
            o.seed = s;
        } else if (a == "--autoplay") {
            if (!value(v)) return false;
            // The default 0 means no autoplay, so it cannot be asked for explicitly.
            if (!ParseInteger(v, o.autoplay) || o.autoplay < 1) {
                error = "--autoplay expects a number of levels >= 1, got \"" + v + "\"";
                return false;
            }
        } else if (a == "--frames") {
            if (!value(v)) return false;
            if (!ParseInteger(v, o.frames) || o.frames < 1) {
                error = "--frames expects a number of frames >= 1, got \"" + v + "\"";
                return false;
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--content") {
            if (!value(o.contentDir)) return false;
        } else if (a == "--track-log") {
            if (!value(o.trackLog)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--record") {
            if (!value(o.record)) return false;
        } else if (a == "--replay") {
            if (!value(o.replay)) return false;
        } else if (a == "--level" || a == "--aim" || a == "--open" || a == "--window-height" ||
                   a == "--level-shots" || a == "--window-width") {
            // Reached whenever one of these words is still in the list, so a window front end has
            // to take them off with TakeOptions first.
            error = a + " is a window option and cannot be used with --headless";
            return false;
        } else {
            error = "unknown argument \"" + a + "\" (see --help)";
            return false;
        }
    }
    return true;
}

bool LaunchOptions::CheckOutputs(std::string& error) const {
    // The table points at the fields, and its order decides which bad path is reported first.
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--track-log", &trackLog}, {"--record", &record}, {"--screenshot", &screenshot}};
    for (const auto& [flag, path] : outputs) {
        std::string why;
        if (!path->empty() && !CanWrite(*path, why)) {
            error = std::string(flag) + ": cannot write \"" + *path + "\": " + why;
            return false;
        }
    }
    return true;
}

// Parse does not read this text, so a new option has to be added in both places.
std::string LaunchOptions::Usage() {
    return "usage: slotdrift [options]\n"
           "  --headless          run without a window or sound device (virtual time, 60 frames a second)\n"
           "  --seconds S         run S seconds of virtual time, then quit (saving, as the game quits)\n"
           "  --autoplay N        a bot plays N levels and prints a JSON summary\n"
           "  --check-levels      judge every level (layout, winnable, drive) and print its difficulty "
           "figure\n"
           "  --data-dir DIR      keep the preference store and local-storage files in DIR\n"
           "  --content DIR       read the shipped data from DIR instead of the built-in content folder\n"
           "  --seed S            seed the game's random generator (reproducible runs)\n"
           "  --track-log FILE    write every call that reaches the host bridge as JSON lines\n"
           "  --screenshot FILE   render in a hidden window, write a PNG after --frames N frames and exit\n"
           "  --frames N          frames to run before the screenshot\n"
           "  --record FILE       record every input of the run\n"
           "  --replay FILE       play a recorded run back and print the hash of its end state\n"
           "  --version           print the version\n"
           "  --help              print this text\n"
           "window only (testers' options; not with --headless):\n"
           "  --level N           start on level N (it changes the saved level of the data folder used)\n"
           "  --aim X             hold the finger at UI x = X (screenshots of an aimed car)\n"
           "  --open SCREEN       open a screen such as UISet_61 over the level\n"
           "  --window-height H   a window H pixels tall at the game's aspect\n"
           "  --level-shots DIR   draw every level from the game's camera into DIR/Level<N>.png and exit\n"
           "  --window-width W    a window W pixels wide (with --window-height: any shape)\n";
}

// On failure the argument list is unchanged, but pairs found before the bad option are already in
// the taken list.
bool LaunchOptions::TakeOptions(std::vector<std::string>& args, std::initializer_list<std::string_view> names,
                                Taken& taken, std::string& error) {
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (std::find(names.begin(), names.end(), a) == names.end()) {
            rest.push_back(a);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = a + " expects a value";
            return false;
        }
        // The word after the option is taken without being looked at. With the name "--level", the
        // words "--level 3 --seed 7" give the pair ("--level", "3") and leave "--seed 7".
        taken.emplace_back(a, args[++i]);
    }
    // Replaced only after the loop, because the loop holds references into the old list.
    args = std::move(rest);
    return true;
}

// The range is checked as a double before narrowing, both ends are allowed, and x is written only
// on success.
bool LaunchOptions::ParseAim(const std::string& value, float& x, std::string& error) {
    double d = 0;
    if (!ParseDouble(value, d) || d < -2000 || d > 2000) {
        error = "--aim expects a UI x from -2000 to 2000, got \"" + value + "\"";
        return false;
    }
    x = static_cast<float>(d);
    return true;
}
