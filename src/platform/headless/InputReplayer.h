#pragma once
// Plays an input recording (InputRecordingFormat.h) back through the same
// code paths the live input took: engine::Input's feed calls, the session's
// Pause and Quit, one session.Frame per recorded frame with its recorded time,
// on a virtual wall clock that starts where the recording's did. The run boots
// in a fresh data folder holding the preference store the recording started
// with, so the player's own store is never touched. At the end it prints the
// state hash (StateHash) as the last line on stdout.
//
//   InputReplayer replayer;                       // before the session: it owns the data folder
//   if (!replayer.Prepare(options)) return 2;     // reads options.replay, sets options.dataDir
//   GameSession session(options);
//   replayer.Attach(session);
//   session.Boot();
//   if (replayer.Active()) return replayer.Play(session, [&] { present(); return !closed; });
//
// A file cut off mid-line (the recorded run crashed) replays up to its last
// whole line; a file of another format version is refused, naming it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Input.h"
#include "engine/prefs/PlayerPrefs.h"

class GameSession;
struct LaunchOptions;
namespace engine {
class Engine;
}

class InputReplayer {
public:
    // Bounds on what is read as a recording: a frame longer than any a front
    // end records, a line longer than any line written, a file past any run.
    static constexpr float kLongestFrame = 10.0f;
    static constexpr size_t kMaxLineBytes = 64 * 1024;
    static constexpr size_t kMaxRecordingBytes = size_t{256} << 20;

    InputReplayer() = default;
    ~InputReplayer();
    InputReplayer(const InputReplayer&) = delete;
    InputReplayer& operator=(const InputReplayer&) = delete;

    // With options.replay set: reads the recording and points options.dataDir
    // at a fresh folder (or checks that the one given is empty). False with a
    // message on stderr. Without it: true, and the replayer stays idle.
    bool Prepare(LaunchOptions& options);
    bool Active() const { return active; }
    // Makes the session boot in the recording's state (call before Boot).
    void Attach(GameSession& session);
    // Feeds the next frame's input and runs that frame; false when the
    // recording is over (or the game quit, or Stop was called).
    bool Step(GameSession& session);
    // Ends the replay early (the window was closed).
    void Stop() { stopped = true; }
    // Quits the session, prints the summary and "state hash: <hex>" on
    // stdout; answers the exit code.
    int Finish(GameSession& session);

    // Steps to the end, calling presentFrame (when given) after each frame;
    // it answers false to stop early. Then Finish.
    int Play(GameSession& session, const std::function<bool()>& presentFrame);
    // The headless front end: the whole replay of options.replay.
    static int RunHeadless(LaunchOptions options);

    // [SECTION] reading (also for tests)
    bool Read(const std::filesystem::path& file, std::string& error);
    bool ReadText(const std::string& text, const std::string& name, std::string& error);

    struct Event {
        enum class Kind { Pointer, Key, Text, Frame, Pause, Clock, Screen, Quit } kind;
        bool flag = false;  // pointer down / paused
        engine::Vector2 position;
        engine::Key key = engine::Key::None;
        std::string text;
        float dt = 0;
        int64_t ms = 0;
        double carry = 0;
        int utcOffsetMinutes = 0;
        int width = 0, height = 0;
        float dpi = 0;
    };
    struct Boot {
        std::string game;
        uint32_t seed = 0;
        int64_t clockMs = 0;
        int utcOffsetMinutes = 0;
        std::vector<std::pair<std::string, std::optional<std::string>>> env;
        int width = 0, height = 0;
        float dpi = 0;
        std::vector<std::pair<std::string, engine::PrefsStore::Value>> prefs;
    };
    const Boot& BootState() const { return boot; }
    const std::vector<Event>& Events() const { return events; }
    long FrameCount() const { return frameCount; }
    long FramesPlayed() const { return framesPlayed; }
    bool CutOff() const { return cutOff; }
    // The hash the recorded run ended with ("" when it did not quit).
    const std::string& RecordedHash() const { return recordedHash; }

private:
    void ApplyBoot(engine::Engine& e);
    void ApplyScreen() const;

    std::string name;
    Boot boot;
    std::vector<Event> events;
    size_t next = 0;
    long frameCount = 0;
    long framesPlayed = 0;
    bool cutOff = false;
    std::string recordedHash;
    bool active = false;
    bool stopped = false;
    bool finished = false;
    int screenW = 0, screenH = 0;
    float screenDpi = 0;
    std::filesystem::path ownDataDir;  // made by Prepare, removed with the replayer
};
