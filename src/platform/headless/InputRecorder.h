#pragma once
// Writes everything that comes into a run from outside to a small text file
// (see InputRecordingFormat.h): the seed, the wall clock, the locale, the
// screen and the preference store at boot, then per frame the frame time and
// every input fed through engine::Input, the pause/resume and the quit.
// Lines are flushed at each frame, so a crash still leaves a usable file.
//
//   GameSession session(options);
//   InputRecorder recorder;  // after the session: it must not outlive it
//   if (!recorder.Start(options, session)) return 1;
//   session.Boot(); ... frames ...; session.Quit();  // "quit" and the end hash are written
//
// Any input source is captured as long as it feeds engine::Input (the window,
// the autoplay bot). A window run normally follows the system clock; while
// recording it runs on a virtual wall clock that is re-set to the system
// clock when they drift apart by more than a second (a "clock" line), so the
// replay sees exactly the dates the player saw. Any other change to the clock
// between frames (a bot setting the date) is written the same way.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/WallClock.h"

class GameSession;
struct LaunchOptions;
namespace engine {
class Engine;
}

class InputRecorder : public engine::Input::FeedObserver {
public:
    InputRecorder() = default;
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Records to options.record when it is set (true and nothing else when it
    // is not). Call before session.Boot. False with a logged reason when the
    // file cannot be written.
    bool Start(const LaunchOptions& options, GameSession& session);
    bool Start(const std::string& file, GameSession& session);
    // The recorder that is writing now, or nullptr.
    static InputRecorder* Current();
    bool Recording() const { return out != nullptr; }
    // A "# text" line (a bot noting what it is about to do, say).
    void Comment(const std::string& text);
    long FramesWritten() const { return frames; }

    void OnFeedPointer(bool down, engine::Vector2 position) override;
    void OnFeedKey(engine::Key key) override;
    void OnFeedText(const std::string& text) override;

private:
    void WriteBoot(engine::Engine& e);
    void OnFrame(float dt);
    void OnPause(bool paused);
    void OnQuit();
    void Line(const std::string& text);
    void FlushPointer();
    void Close();
    void StopListening();
    void Detach();

    FILE* out = nullptr;
    std::string file;
    GameSession* session = nullptr;
    bool followSystemClock = false;
    engine::WallClock shadowClock;  // the wall clock as the last frame left it
    std::optional<float> lastDt;
    int screenW = -1, screenH = -1;
    float screenDpi = -1;
    // Pointer feeds between two frames collapse to the last one of each
    // up/down run: the frame then sees the same edges and position.
    bool pointerPending = false;
    bool pendingDown = false;
    engine::Vector2 pendingPosition;
    long frames = 0;
};
