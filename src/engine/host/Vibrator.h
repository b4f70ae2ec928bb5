#pragma once
// The device vibrator behind the game's buzz calls. A phone build would reach
// the platform's vibrator service; the desktop has none, so the default is a
// recorder: it keeps the latest calls so tests (and the debug overlay) can see
// what the game asked for. A platform layer that can rumble installs its own.

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace engine {

struct VibrationCall {
    enum class Kind { Default, Duration, Pattern, Cancel };
    Kind kind = Kind::Default;
    int64_t milliseconds = 0;      // Duration
    std::vector<int64_t> pattern;  // Pattern: off/on durations in ms
    int repeat = -1;               // Pattern: index to loop from, -1 = play once
    bool operator==(const VibrationCall&) const = default;
};

class Vibrator {
public:
    virtual ~Vibrator() = default;
    virtual void Vibrate() = 0;  // the platform's default short buzz
    virtual void Vibrate(int64_t milliseconds) = 0;
    virtual void Vibrate(const std::vector<int64_t>& pattern, int repeat) = 0;
    virtual void Cancel() = 0;

    // The installed vibrator, or the process-wide recorder when none is.
    static Vibrator& Current();
    // Not owned; nullptr goes back to the recorder. The caller keeps it alive
    // until it is uninstalled.
    static void Install(Vibrator* vibrator);
};

class RecordingVibrator : public Vibrator {
public:
    // A long session vibrates on every tap; only the newest calls are kept.
    static constexpr size_t kKept = 256;

    static RecordingVibrator& Default();

    void Vibrate() override;
    void Vibrate(int64_t milliseconds) override;
    void Vibrate(const std::vector<int64_t>& pattern, int repeat) override;
    void Cancel() override;

    std::vector<VibrationCall> Calls() const;
    long TotalCalls() const;
    void Clear();

private:
    void Record(VibrationCall call);
    mutable std::mutex mutex;
    std::deque<VibrationCall> calls;
    long total = 0;
};

}  // namespace engine
