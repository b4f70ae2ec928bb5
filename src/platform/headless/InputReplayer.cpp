/*
 * Plays a recording back through a game session. Prepare reads and checks the whole file and
 * settles the data folder before the session is built; Attach then hooks ApplyBoot into the
 * session's boot, which puts the recorded seed, clock, locale, screen and preferences in place.
 * After that each Step feeds events up to and including one frame, with next marking the position,
 * and Finish quits, hashes the end state and compares it with the recorded hash. A malformed line
 * is refused during the read, so a bad file never starts a partial replay.
 */
#include "platform/headless/InputReplayer.h"

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/canvas/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/headless/GameSession.h"
#include "platform/headless/InputRecordingFormat.h"
#include "platform/headless/LaunchOptions.h"
#include "platform/headless/QuitSignals.h"
#include "platform/headless/StateHash.h"

namespace fmt = InputRecordingFormat;
using Word = InputRecordingFormat::Word;

namespace {

template <class T>
bool Integer(const Word& w, T& out) {
    // The whole word must be a number that fits T: 12x is refused, and so is 3000000000 for an
    // int.
    if (w.quoted || w.text.empty()) return false;
    auto r = std::from_chars(w.text.data(), w.text.data() + w.text.size(), out);
    return r.ec == std::errc() && r.ptr == w.text.data() + w.text.size();
}

bool Float(const Word& w, float& out) {
    if (w.quoted || w.text.empty()) return false;
    char* end = nullptr;
    out = std::strtof(w.text.c_str(), &end);
    // strtof also reads inf and nan and turns an overflow into infinity; none of these may reach
    // the game.
    return end == w.text.c_str() + w.text.size() && std::isfinite(out);
}

}  // namespace

InputReplayer::~InputReplayer() {
    // Set only when Prepare chose a temporary folder, so a folder named by the user is left in
    // place.
    if (!ownDataDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(ownDataDir, ec);
    }
}

bool InputReplayer::Read(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "the recording cannot be read: " + file.string();
        return false;
    }
    // Read in pieces up to a bound, so that a device or a huge file given by
    // mistake is refused instead of read until memory runs out.
    std::string text;
    char piece[1 << 16];
    // The last read usually comes up short and fails, yet gcount still reports its bytes; without
    // the second test the tail of the file would be lost.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, static_cast<size_t>(in.gcount()));
        // A recording says what it is in its first bytes; anything else is refused before it is read on.
        const std::string_view magic = fmt::kMagic;
        // A file shorter than the magic word passes this test and is judged by ReadText.
        if (text.size() >= magic.size() && text.compare(0, magic.size(), magic) != 0)
            return ReadText("", file.string(), error);
        // Tested after each piece, so text can pass the bound by at most one piece of 64 KiB.
        if (text.size() > kMaxRecordingBytes) {
            error = file.string() + " is larger than " + std::to_string(kMaxRecordingBytes >> 20) +
                    " MB; it is not an input recording";
            return false;
        }
    }
    return ReadText(text, file.string(), error);
}

bool InputReplayer::ReadText(const std::string& text, const std::string& fileName, std::string& error) {
    // Everything a former read filled is reset here, so that two recordings cannot mix.
    name = fileName;
    boot = {};
    events.clear();
    next = 0;
    frameCount = 0;
    cutOff = false;
    recordedHash.clear();

    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) {
            // No newline after it: the recorder stopped inside this line.
            cutOff = true;
            // The partial line is dropped, not parsed: "f 0.0166666675" cut down to "f 0.01" would
            // still look valid and play a wrong frame.
            break;
        }
        if (end - pos > kMaxLineBytes) {
            error = name + ":" + std::to_string(lines.size() + 1) + ": a line longer than " +
                    std::to_string(kMaxLineBytes) + " bytes; this is not an input recording";
            return false;
        }
        std::string line = text.substr(pos, end - pos);
        // Accepts files whose line ends were turned into CR LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        pos = end + 1;
    }

    // Takes an index from 0 and reports a line number from 1. It returns false so that callers can
    // fail and leave in one statement.
    auto fail = [&](size_t index, const std::string& why) {
        error = name + ":" + std::to_string(index + 1) + ": " + why;
        return false;
    };
    std::vector<Word> w;
    if (lines.empty() || !fmt::Split(lines[0], w, error) || w.size() != 2 || w[0].text != fmt::kMagic) {
        error = name + " is not a slotdrift input recording (it must begin with \"" + fmt::kMagic + " " +
                std::to_string(fmt::kVersion) + "\")";
        return false;
    }
    int version = 0;
    // The version is settled before any other line is judged, since another version may use other
    // lines.
    if (!Integer(w[1], version)) return fail(0, "the format version \"" + w[1].text + "\" is not a number");
    if (version != fmt::kVersion) {
        // Name the build that wrote it when its second line says so.
        std::string by;
        std::vector<Word> g;
        std::string ignored;
        // Read leniently: if this line is not a plain "game" line, the message just leaves the
        // build out.
        if (lines.size() > 1 && fmt::Split(lines[1], g, ignored) && g.size() == 2 && g[0].text == "game")
            by = " by slotdrift " + g[1].text;
        error = name + " was recorded" + by + " in input format version " + std::to_string(version) +
                "; this build (slotdrift " + SLOTDRIFT_VERSION + ") replays version " +
                std::to_string(fmt::kVersion) + " only. Record the run again with this build.";
        return false;
    }

    bool started = false, quit = false, haveSeed = false, haveClock = false, haveScreen = false;
    // Negative means that no frame time has been given yet; accepted times are 0 or more.
    float lastDt = -1;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Comments are skipped before Split, so a stray quote or backslash in one does no harm.
        if (line.empty() || line[0] == '#') continue;
        std::string why;
        if (!fmt::Split(line, w, why)) return fail(i, why);
        const std::string& tag = w[0].text;
        const size_t n = w.size();
        auto bad = [&](const char* form) {
            return fail(i, "expected \"" + std::string(form) + "\", got \"" + line + "\"");
        };

        // Boot lines may come in any order. A repeated seed, clock or screen line replaces the
        // earlier one.
        if (!started) {
            if (tag == "game") {
                if (n != 2) return bad("game VERSION");
                boot.game = w[1].text;
            } else if (tag == "seed") {
                if (n != 2 || !Integer(w[1], boot.seed)) return bad("seed N");
                haveSeed = true;
            } else if (tag == "clock") {
                if (n != 3 || !Integer(w[1], boot.clockMs) || !Integer(w[2], boot.utcOffsetMinutes))
                    return bad("clock UTC_MS OFFSET_MINUTES");
                haveClock = true;
            } else if (tag == "env") {
                // A value must be quoted; the only bare word allowed is -, for a variable that was
                // not set.
                if (n != 3 || w[1].quoted || (!w[2].quoted && w[2].text != "-"))
                    return bad("env NAME \"VALUE\" | -");
                bool known = false;
                for (const auto& v : fmt::LocaleVariables()) known = known || v == w[1].text;
                // Only the locale variables: a recording must not steer anything else in the process.
                if (!known) return fail(i, "the variable " + w[1].text + " is not one a recording may set");
                boot.env.emplace_back(w[1].text,
                                      w[2].quoted ? std::optional<std::string>(w[2].text) : std::nullopt);
            } else if (tag == "screen") {
                // The size must be positive, but a dpi of 0 is accepted, as recordings can carry
                // it.
                if (n != 4 || !Integer(w[1], boot.width) || !Integer(w[2], boot.height) ||
                    !Float(w[3], boot.dpi) || boot.width <= 0 || boot.height <= 0)
                    return bad("screen WIDTH HEIGHT DPI");
                haveScreen = true;
            } else if (tag == "pref") {
                if (n != 4 || !w[1].quoted) return bad("pref \"KEY\" i|f|s VALUE");
                engine::PrefsStore::Value v;
                int iv = 0;
                float fv = 0;
                // The letter and the value must agree: "i 1.5" fails because Integer wants the
                // whole word, and ends in the error below.
                if (w[2].text == "i" && Integer(w[3], iv))
                    v = iv;
                else if (w[2].text == "f" && Float(w[3], fv))
                    v = fv;
                else if (w[2].text == "s" && w[3].quoted)
                    v = w[3].text;
                else
                    return bad("pref \"KEY\" i|f|s VALUE");
                boot.prefs.emplace_back(w[1].text, std::move(v));
            } else if (tag == "start") {
                // The game, env and pref lines are optional; these three are not.
                if (!haveSeed || !haveClock || !haveScreen)
                    return fail(i, "the boot state lacks its seed, clock or screen line");
                started = true;
            } else {
                return fail(i, "unknown boot line \"" + tag + "\"");
            }
            continue;
        }

        // One end line may follow, and blank or comment lines were already skipped above. A quit
        // without an end line is accepted too, and then no hash is compared.
        if (quit) {
            if (tag == "end" && n == 2 && recordedHash.empty()) {
                recordedHash = w[1].text;
                continue;
            }
            return fail(i, "nothing but the end hash may follow \"quit\"");
        }
        Event e{};
        if (tag == "f") {
            e.kind = Event::Kind::Frame;
            if (n == 1) {
                // A bare "f" repeats the last time given, so the first frame cannot use it.
                if (lastDt < 0) return fail(i, "the first frame must give its time (\"f SECONDS\")");
                e.dt = lastDt;
            } else if (n == 2 && Float(w[1], e.dt) && e.dt > kLongestFrame) {
                // Tested ahead of the general case so that an overlong frame gets its own message
                // and not the one about the form.
                return fail(i, "a frame of " + w[1].text + " s: no recorded frame is longer than " +
                                   std::to_string(static_cast<int>(kLongestFrame)) + " s");
            } else if (n == 2 && Float(w[1], e.dt) && e.dt >= 0) {
                // A time of 0 is valid; a negative one falls through to the form error.
                lastDt = e.dt;
            } else {
                return bad("f [SECONDS]");
            }
            ++frameCount;
        } else if (tag == "p") {
            int down = 0;
            e.kind = Event::Kind::Pointer;
            if (n != 4 || !Integer(w[1], down) || (down != 0 && down != 1) || !Float(w[2], e.position.x) ||
                !Float(w[3], e.position.y))
                return bad("p 0|1 X Y");
            e.flag = down == 1;
        } else if (tag == "k") {
            e.kind = Event::Kind::Key;
            if (n != 2 || !fmt::KeyFromName(w[1].text, e.key)) return bad("k KEY");
        } else if (tag == "t") {
            e.kind = Event::Kind::Text;
            if (n != 2 || !w[1].quoted) return bad("t \"TEXT\"");
            e.text = w[1].text;
        } else if (tag == "pause") {
            int p = 0;
            e.kind = Event::Kind::Pause;
            if (n != 2 || !Integer(w[1], p) || (p != 0 && p != 1)) return bad("pause 0|1");
            e.flag = p == 1;
        } else if (tag == "clock") {
            e.kind = Event::Kind::Clock;
            char* end = nullptr;
            // end stays null when the word count is wrong or the carry is quoted, and the check
            // below then refuses the line. The carry is read as a double to keep all the digits
            // the recorder wrote.
            if (n == 4 && !w[2].quoted) e.carry = std::strtod(w[2].text.c_str(), &end);
            // The carry is a part of one millisecond, from 0 up to but not including 1. Writing
            // the range as a negated test also refuses nan, which fails every comparison.
            if (n != 4 || !Integer(w[1], e.ms) || !end || *end || !(e.carry >= 0 && e.carry < 1) ||
                !Integer(w[3], e.utcOffsetMinutes))
                return bad("clock UTC_MS CARRY OFFSET_MINUTES");
        } else if (tag == "screen") {
            e.kind = Event::Kind::Screen;
            if (n != 4 || !Integer(w[1], e.width) || !Integer(w[2], e.height) || !Float(w[3], e.dpi) ||
                e.width <= 0 || e.height <= 0)
                return bad("screen WIDTH HEIGHT DPI");
        } else if (tag == "quit") {
            e.kind = Event::Kind::Quit;
            // From here on the check above lets only the end hash through.
            quit = true;
        } else {
            return fail(i, "unknown line \"" + tag + "\"");
        }
        events.push_back(std::move(e));
    }
    // Without the "start" line the preferences may be incomplete, so even a cleanly ended file is
    // refused.
    if (!started) {
        error = name + " ends before its boot state is complete" + (cutOff ? " (it was cut off)" : "") +
                "; there is nothing to replay";
        return false;
    }
    return true;
}

bool InputReplayer::Prepare(LaunchOptions& options) {
    // No replay was asked for: this succeeds but leaves active false, so Attach and Step do
    // nothing.
    if (options.replay.empty()) return true;
    std::string error;
    if (!Read(options.replay, error)) {
        std::fprintf(stderr, "slotdrift: %s\n", error.c_str());
        return false;
    }
    // A warning only; the replay goes ahead.
    if (!boot.game.empty() && boot.game != SLOTDRIFT_VERSION)
        std::fprintf(stderr,
                     "slotdrift: %s was recorded by slotdrift %s; this is %s, so it may end differently\n",
                     options.replay.c_str(), boot.game.c_str(), SLOTDRIFT_VERSION);
    std::error_code ec;
    if (options.dataDir.empty()) {
        // The process id keeps replays running at the same time out of each other's folders.
        ownDataDir =
            std::filesystem::temp_directory_path(ec) / ("slotdrift-replay-" + std::to_string(getpid()));
        // Ids are reused, so a folder left by an earlier process with the same id is cleared
        // first.
        std::filesystem::remove_all(ownDataDir, ec);
        options.dataDir = ownDataDir.string();
    } else if (std::filesystem::exists(options.dataDir, ec) &&
               !std::filesystem::is_empty(options.dataDir, ec)) {
        // The replay writes the recording's store there; a player's folder must not be overwritten.
        std::fprintf(stderr, "slotdrift: --data-dir %s is not empty; a replay needs an empty or new folder\n",
                     options.dataDir.c_str());
        return false;
    }
    // Set last, so a refused recording can be neither attached nor stepped.
    active = true;
    return true;
}

void InputReplayer::Attach(GameSession& session) {
    if (!active) return;
    // Has to be set before Boot, which is when the callback runs. It takes the same slot as the
    // recorder's boot hook, and the recorder refuses to start together with a replay.
    session.prepareRun = [this](engine::Engine& e) { ApplyBoot(e); };
}

void InputReplayer::ApplyBoot(engine::Engine& e) {
    e.settings.seed = boot.seed;
    e.random.Seed(boot.seed);
    // Whatever the front end: time as the recording counted it, not as this machine does.
    e.settings.virtualTime = true;
    e.wallClock.SetUtcMillis(boot.clockMs);
    e.wallClock.SetFixedUtcOffsetMinutes(boot.utcOffsetMinutes);
    // An unset variable is recorded too and gets removed here; otherwise this machine's own
    // language setting would show through.
    for (const auto& [var, value] : boot.env) {
        if (value)
            setenv(var.c_str(), value->c_str(), 1);
        else
            unsetenv(var.c_str());
    }
    screenW = boot.width;
    screenH = boot.height;
    screenDpi = boot.dpi;
    ApplyScreen();
    auto& store = engine::PlayerPrefs::Store();
    // Emptied first, so that a key missing from the recording is missing in the replay as well.
    store.DeleteAll();
    for (const auto& [key, value] : boot.prefs) {
        if (const int* i = std::get_if<int>(&value))
            store.SetInt(key, *i);
        else if (const float* f = std::get_if<float>(&value))
            store.SetFloat(key, *f);
        else
            store.SetString(key, std::get<std::string>(value));
    }
}

void InputReplayer::ApplyScreen() const {
    // Set is called only when something differs, as this runs before every frame.
    if (engine::Screen::width != screenW || engine::Screen::height != screenH ||
        engine::Screen::dpi != screenDpi)
        engine::Screen::Set(screenW, screenH, screenDpi);
}

bool InputReplayer::Step(GameSession& session) {
    // False means that the replay is over; true means that exactly one frame ran and the caller
    // may present it. For the events p, p, f, f the first call feeds both pointers and runs a
    // frame, the second runs a frame and the third returns false.
    if (!active || stopped || finished) return false;
    while (next < events.size()) {
        // Asked before each event, so nothing more is fed once the game itself wants to quit.
        if (session.QuitRequested()) return false;
        // next moves on before the event is carried out, so each event is played once.
        const Event& e = events[next++];
        switch (e.kind) {
            case Event::Kind::Pointer:
                engine::Input::FeedPointer(e.flag, e.position);
                break;
            case Event::Kind::Key:
                engine::Input::FeedKey(e.key);
                break;
            case Event::Kind::Text:
                engine::Input::FeedText(e.text);
                break;
            case Event::Kind::Pause:
                session.Pause(e.flag);
                break;
            case Event::Kind::Clock:
                // To the carry and the zone, as the recorder read it.
                session.Engine().wallClock.SetUtcMillis(e.ms, e.carry);
                session.Engine().wallClock.SetFixedUtcOffsetMinutes(e.utcOffsetMinutes);
                break;
            case Event::Kind::Screen:
                // Only noted here; ApplyScreen puts it into effect just before the next frame.
                screenW = e.width;
                screenH = e.height;
                screenDpi = e.dpi;
                break;
            case Event::Kind::Quit:
                // Finish calls Quit again, which the session allows.
                session.Quit();
                return false;
            case Event::Kind::Frame:
                // Re-asserted every frame: a window that opened at another size,
                // or is resized while replaying, must not change what the game sees.
                ApplyScreen();
                session.Frame(e.dt);
                ++framesPlayed;
                // Leaving after each frame gives Play the chance to present it and to look for a
                // signal.
                return true;
        }
    }
    // The events ran out without a "quit" line, as after a crash; Finish still quits the session.
    return false;
}

int InputReplayer::Finish(GameSession& session) {
    finished = true;
    session.Quit();
    // Taken after Quit, as the recorder does, or the two hashes would describe different moments.
    const std::string hash = StateHash::Of(session.Engine());
    if (cutOff)
        std::fprintf(
            stderr,
            "slotdrift: %s ends mid-line (the recorded run stopped there); its whole lines were replayed\n",
            name.c_str());
    // A run that broke off has no hash to compare. A mismatch is reported on stderr but does not
    // change the exit code, which stays 0.
    if (!recordedHash.empty() && recordedHash != hash)
        std::fprintf(
            stderr,
            "slotdrift: the recorded run ended with state hash %s; this replay ended elsewhere (the game "
            "changed since it was recorded, or a run is not reproducible)\n",
            recordedHash.c_str());
    std::printf("slotdrift: replayed %ld of %ld frames from %s (%.2f s virtual)\n", framesPlayed, frameCount,
                name.c_str(), session.VirtualSeconds());
    std::printf("state hash: %s\n", hash.c_str());
    std::fflush(stdout);
    return 0;
}

// The options are taken by value because Prepare may write a data folder into them.
int InputReplayer::RunHeadless(LaunchOptions options) {
    // Declared before the session and so destroyed after it: the session's last save still finds
    // the temporary folder, which the replayer then removes.
    InputReplayer replayer;
    if (!replayer.Prepare(options)) return 2;
    GameSession session(options);
    replayer.Attach(session);
    if (!session.Boot()) return session.LockRefused() ? 2 : 1;
    // Headless there is nothing to present, so the callback is empty and Play skips it.
    return replayer.Play(session, {});
}

int InputReplayer::Play(GameSession& session, const std::function<bool()>& presentFrame) {
    // A signal is looked for between frames, never inside one. However the loop ends, Finish still
    // runs, so the save and the report are not skipped.
    while (!QuitSignals::Caught() && Step(session))
        if (presentFrame && !presentFrame()) Stop();
    return Finish(session);
}
