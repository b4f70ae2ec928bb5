#pragma once
// The game's buzz calls. On the phone these went to the platform vibrator
// service; here they go to the engine's vibrator layer, which the desktop
// front end maps to a rumble or to nothing, and which records in headless runs.

#include <cstdint>
#include <vector>

class Vibration {
public:
    static void Vibrate();
    static void Vibrate(int64_t milliseconds);
    static void Vibrate(const std::vector<int64_t>& pattern, int repeat);
    static void Cancel();
};
