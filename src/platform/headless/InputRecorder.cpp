/*
 * Writes a run's outside input to a text file while the run goes on. Start opens the file and
 * hooks this object into the session's callbacks and the input feed; WriteBoot then puts down the
 * starting state, and each later callback adds its lines in the order things happened. A pointer
 * feed is held back until something else has to be written, so every other writer flushes it
 * first. The open file is the switch for all of this: once out is null, after the quit or a failed
 * write, the callbacks do nothing.
 */
#include "platform/headless/InputRecorder.h"

#include <chrono>
#include <cstdlib>

#include "engine/canvas/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "platform/headless/GameSession.h"
#include "platform/headless/InputRecordingFormat.h"
#include "platform/headless/LaunchOptions.h"
#include "platform/headless/StateHash.h"

namespace fmt = InputRecordingFormat;
using engine::Log;

namespace {

// The one recorder that may write at a time; Start sets it and StopListening clears it.
InputRecorder* gCurrent = nullptr;

int64_t SystemUtcMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Past this gap between the virtual wall clock and the system clock, a window
// recording re-sets the virtual one (a stall, the app in the background).
constexpr int64_t kClockSlackMs = 1000;

}  // namespace

InputRecorder::~InputRecorder() {
    // Detach reaches into the session to clear its callbacks, which is why the session must still
    // exist here.
    Detach();
    Close();
}

InputRecorder* InputRecorder::Current() {
    return gCurrent;
}

bool InputRecorder::Start(const LaunchOptions& options, GameSession& s) {
    if (options.record.empty()) return true;
    if (!options.replay.empty()) {
        Log::Error("--record and --replay cannot be used together: a replay feeds no new input");
        return false;
    }
    return Start(options.record, s);
}

bool InputRecorder::Start(const std::string& path, GameSession& s) {
    if (out) {
        Log::Error("the input recorder is already writing " + file);
        return false;
    }
    if (gCurrent) {
        Log::Error("another input recorder is already writing; " + path + " is not recorded");
        return false;
    }
    // Mode "w" empties an existing file, so the refusals above come first and leave it untouched.
    out = std::fopen(path.c_str(), "w");
    if (!out) {
        Log::Error("the input recording cannot be written: " + path);
        return false;
    }
    file = path;
    session = &s;
    gCurrent = this;
    engine::Input::feedObserver = this;
    // These callbacks hold a bare pointer to this recorder; Detach takes them out again before it
    // is destroyed.
    s.prepareRun = [this](engine::Engine& e) { WriteBoot(e); };
    s.frameWatch = [this](float dt) { OnFrame(dt); };
    s.pauseWatch = [this](bool paused) { OnPause(paused); };
    s.quitWatch = [this] { OnQuit(); };
    return true;
}

void InputRecorder::WriteBoot(engine::Engine& e) {
    if (!out) return;
    // A window run reads the system clock; the recording runs on a virtual one
    // (set from the system clock) so the replay can give it the same values.
    if (!e.wallClock.IsVirtual()) {
        followSystemClock = true;
        e.wallClock.SetUtcMillis(SystemUtcMillis());
        e.settings.virtualTime = true;
    }
    const int64_t start = e.wallClock.UtcMillis();
    // The time zone is held for the whole run so a replay elsewhere sees the same local dates.
    const int offsetMinutes = static_cast<int>(e.wallClock.LocalOffsetMillis(start) / 60000);
    e.wallClock.SetFixedUtcOffsetMinutes(offsetMinutes);

    Line(std::string(fmt::kMagic) + " " + std::to_string(fmt::kVersion));
    Line(std::string("game ") + SLOTDRIFT_VERSION);
    Line("seed " + std::to_string(e.settings.seed));
    Line("clock " + std::to_string(start) + " " + std::to_string(offsetMinutes));
    for (const auto& name : fmt::LocaleVariables()) {
        const char* v = std::getenv(name.c_str());
        Line("env " + name + " " + (v ? fmt::Quote(v) : std::string("-")));
    }
    screenW = engine::Screen::width;
    screenH = engine::Screen::height;
    screenDpi = engine::Screen::dpi;
    Line("screen " + std::to_string(screenW) + " " + std::to_string(screenH) + " " + fmt::Number(screenDpi));
    // The type letter is part of the record: an int 1 and a float 1 print the same digits, and the
    // replay must store each as the type it was.
    for (const auto& [key, value] : engine::PlayerPrefs::Store().Values()) {
        std::string line = "pref " + fmt::Quote(key);
        if (const int* i = std::get_if<int>(&value))
            line += " i " + std::to_string(*i);
        else if (const float* f = std::get_if<float>(&value))
            line += " f " + fmt::Number(*f);
        else
            line += " s " + fmt::Quote(std::get<std::string>(value));
        Line(line);
    }
    Line("start");
    // Starts equal to the real clock, so the first frame writes a clock line only if something
    // moves the clock in between.
    shadowClock = e.wallClock;
    std::fflush(out);
}

void InputRecorder::OnFrame(float dt) {
    if (!out) return;
    // The replay gives a frame the events written before its "f" line, so the held pointer has to
    // go out first.
    FlushPointer();
    engine::Engine& e = session->Engine();
    if (followSystemClock) {
        const int64_t now = SystemUtcMillis();
        // Works in both directions, and a gap of exactly 1000 ms is still left alone.
        if (std::llabs(now - e.wallClock.UtcMillis()) > kClockSlackMs) e.wallClock.SetUtcMillis(now);
    }
    // Whoever moved the clock since the last frame (the catch-up above, a bot
    // setting the date), the replay must see the same reading, to the carry.
    const engine::WallClock& c = e.wallClock;
    const int64_t ms = c.UtcMillis();
    // shadowClock holds the reading predicted after the last frame's advance, so any difference
    // means that something other than the frame moved the clock or its zone.
    if (ms != shadowClock.UtcMillis() || c.SubMillisecond() != shadowClock.SubMillisecond() ||
        c.LocalOffsetMillis(ms) != shadowClock.LocalOffsetMillis(ms)) {
        char carry[40];
        // Seventeen significant digits bring a double back exactly.
        std::snprintf(carry, sizeof carry, "%.17g", c.SubMillisecond());
        Line("clock " + std::to_string(ms) + " " + carry + " " +
             std::to_string(c.LocalOffsetMillis(ms) / 60000));
        // The file holds the offset in whole minutes, so the running game is put on that same
        // rounded offset. c refers to this clock, so the copy taken below includes the change.
        e.wallClock.SetFixedUtcOffsetMinutes(static_cast<int>(c.LocalOffsetMillis(ms) / 60000));
    }
    // What the frame's own advance will make of it.
    shadowClock = c;
    shadowClock.Advance(dt);
    // Written before the frame line, so the replay has the new size in place when it runs that
    // frame.
    if (engine::Screen::width != screenW || engine::Screen::height != screenH ||
        engine::Screen::dpi != screenDpi) {
        screenW = engine::Screen::width;
        screenH = engine::Screen::height;
        screenDpi = engine::Screen::dpi;
        Line("screen " + std::to_string(screenW) + " " + std::to_string(screenH) + " " +
             fmt::Number(screenDpi));
    }
    // An exact comparison is wanted, as the replay reuses the very same float. At a steady rate
    // the file holds one "f 0.0166666675" and then bare "f" lines.
    if (lastDt && *lastDt == dt) {
        Line("f");
    } else {
        Line("f " + fmt::Number(dt));
        lastDt = dt;
    }
    ++frames;
    std::fflush(out);
}

void InputRecorder::OnPause(bool paused) {
    if (!out) return;
    FlushPointer();
    Line(paused ? "pause 1" : "pause 0");
    std::fflush(out);
}

void InputRecorder::OnQuit() {
    // The watcher runs after each Quit; a second one finds the file closed and writes nothing.
    if (!out) return;
    FlushPointer();
    Line("quit");
    // Taken after the session's save, the same point at which the replay's Finish takes its own
    // hash. The reader accepts this line only after "quit".
    Line("end " + StateHash::Of(session->Engine()));
    // The session's watchers stay (this runs inside one); with the file closed they do nothing.
    StopListening();
    Close();
}

void InputRecorder::OnFeedPointer(bool down, engine::Vector2 position) {
    if (!out) return;
    // Feeds of down at x 10, down at x 20 and up at x 20 become two lines, down at 20 and up at
    // 20: moves merge, but a change between up and down does not.
    if (pointerPending && pendingDown != down) FlushPointer();
    pointerPending = true;
    pendingDown = down;
    pendingPosition = position;
}

void InputRecorder::OnFeedKey(engine::Key key) {
    if (!out) return;
    // Keeps the pointer ahead of the key, in the order they were fed.
    FlushPointer();
    if (const char* name = fmt::KeyName(key))
        Line(std::string("k ") + name);
    else
        Log::Warning("input recording: a key without a name in the format was not recorded (" +
                     std::to_string(static_cast<int>(key)) + ")");
}

void InputRecorder::OnFeedText(const std::string& text) {
    if (!out || text.empty()) return;
    FlushPointer();
    Line("t " + fmt::Quote(text));
}

void InputRecorder::Comment(const std::string& text) {
    if (!out) return;
    FlushPointer();
    std::string line = "# ";
    // A line break would end the comment, and the rest would be read as an event.
    for (char c : text) line += (c == '\n' || c == '\r') ? ' ' : c;
    Line(line);
}

void InputRecorder::FlushPointer() {
    if (!pointerPending) return;
    pointerPending = false;
    Line(std::string("p ") + (pendingDown ? "1 " : "0 ") + fmt::Number(pendingPosition.x) + " " +
         fmt::Number(pendingPosition.y));
}

void InputRecorder::Line(const std::string& text) {
    if (!out) return;
    // After a failed write the game goes on without recording. Clearing out here lets callers with
    // more lines to write carry on, since their next calls return at once.
    if (std::fputs(text.c_str(), out) < 0 || std::fputc('\n', out) == EOF) {
        Log::Error("the input recording could not be written further: " + file);
        std::fclose(out);
        out = nullptr;
        StopListening();
    }
}

void InputRecorder::Close() {
    if (!out) return;
    // Closing writes out what is still buffered, so a full disk may show up only here.
    if (std::fclose(out) != 0) Log::Error("the input recording was not closed cleanly: " + file);
    out = nullptr;
}

void InputRecorder::StopListening() {
    // Both checks compare with this, so a recorder that has already stopped does not unhook the
    // one that started after it.
    if (engine::Input::feedObserver == this) engine::Input::feedObserver = nullptr;
    if (gCurrent == this) gCurrent = nullptr;
}

void InputRecorder::Detach() {
    StopListening();
    if (session) {
        session->prepareRun = nullptr;
        session->frameWatch = nullptr;
        session->pauseWatch = nullptr;
        session->quitWatch = nullptr;
        session = nullptr;
    }
}
