/*
 * Forwards each buzz call to whichever vibrator the engine currently has, looked up anew per call,
 * so no state is kept here.
 */
#include "audio/Vibration.h"

#include "engine/host/Vibrator.h"

void Vibration::Vibrate() {
    engine::Vibrator::Current().Vibrate();
}

void Vibration::Vibrate(int64_t milliseconds) {
    engine::Vibrator::Current().Vibrate(milliseconds);
}

void Vibration::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    engine::Vibrator::Current().Vibrate(pattern, repeat);
}

void Vibration::Cancel() {
    engine::Vibrator::Current().Cancel();
}
