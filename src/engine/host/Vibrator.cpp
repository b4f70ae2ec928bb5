/*
 * Sends buzz requests to the installed vibrator or, while none is installed, to a process-wide
 * recorder. Each of the recorder's Vibrate overloads and Cancel builds a VibrationCall and passes
 * it to Record, which appends it under the mutex. Readers take the same mutex and get copies.
 */
#include "engine/host/Vibrator.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<Vibrator*> installed{nullptr};
}

Vibrator& Vibrator::Current() {
    Vibrator* v = installed.load();
    return v ? *v : RecordingVibrator::Default();
}

void Vibrator::Install(Vibrator* vibrator) {
    installed.store(vibrator);
}

RecordingVibrator& RecordingVibrator::Default() {
    static RecordingVibrator recorder;
    return recorder;
}

void RecordingVibrator::Vibrate() {
    // An empty call already means the default buzz: Kind::Default with repeat -1.
    Record({});
}

void RecordingVibrator::Vibrate(int64_t milliseconds) {
    VibrationCall c;
    c.kind = VibrationCall::Kind::Duration;
    c.milliseconds = milliseconds;
    Record(std::move(c));
}

void RecordingVibrator::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    VibrationCall c;
    c.kind = VibrationCall::Kind::Pattern;
    c.pattern = pattern;
    c.repeat = repeat;
    Record(std::move(c));
}

void RecordingVibrator::Cancel() {
    VibrationCall c;
    c.kind = VibrationCall::Kind::Cancel;
    Record(std::move(c));
}

std::vector<VibrationCall> RecordingVibrator::Calls() const {
    std::lock_guard lock(mutex);
    return {calls.begin(), calls.end()};
}

long RecordingVibrator::TotalCalls() const {
    std::lock_guard lock(mutex);
    return total;
}

void RecordingVibrator::Clear() {
    std::lock_guard lock(mutex);
    calls.clear();
    total = 0;
}

void RecordingVibrator::Record(VibrationCall call) {
    std::lock_guard lock(mutex);
    calls.push_back(std::move(call));
    if (calls.size() > kKept) calls.pop_front();
    // Counts dropped calls too: after 300 calls the list holds the newest 256 while total is 300.
    ++total;
}

}  // namespace engine
