#include "platform/headless/LaunchOptions.h"

#include <charconv>
#include <cmath>

namespace {

bool ParseDouble(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

template <class T>
bool ParseInteger(const std::string& text, T& out) {
    auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

}  // namespace

bool LaunchOptions::Parse(const std::vector<std::string>& args, LaunchOptions& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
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
            if (!ParseDouble(v, o.seconds) || o.seconds < 0) {
                error = "--seconds expects a number of seconds >= 0, got \"" + v + "\"";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            uint32_t s = 0;
            if (!ParseInteger(v, s)) {
                error = "--seed expects an integer from 0 to 4294967295, got \"" + v + "\"";
                return false;
            }
            o.seed = s;
        } else if (a == "--autoplay") {
            if (!value(v)) return false;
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
        } else {
            error = "unknown argument \"" + a + "\" (see --help)";
            return false;
        }
    }
    return true;
}

std::string LaunchOptions::Usage() {
    return "usage: slotdrift [options]\n"
           "  --headless          run without a window or sound device (virtual time, 60 frames a second)\n"
           "  --seconds S         run S seconds of virtual time, then quit (saving, as the game quits)\n"
           "  --autoplay N        a bot plays N levels and prints a JSON summary\n"
           "  --check-levels      prove every level winnable and print a difficulty figure per level\n"
           "  --data-dir DIR      keep the preference store and local-storage files in DIR\n"
           "  --content DIR       read the shipped data from DIR instead of the built-in content folder\n"
           "  --seed S            seed the game's random generator (reproducible runs)\n"
           "  --track-log FILE    write every call that reaches the host bridge as JSON lines\n"
           "  --screenshot FILE   render, write a PNG after --frames N frames and exit\n"
           "  --frames N          frames to run before the screenshot\n"
           "  --record FILE       record every input of the run\n"
           "  --replay FILE       play a recorded run back and print the hash of its end state\n"
           "  --version           print the version\n"
           "  --help              print this text\n";
}
