#pragma once
// The gameplay state of the level on screen. One process-wide value, held by
// MainManager::GameState; screens and pieces read and set it in place.

#include <cstdint>

enum class GameState : int32_t {
    Start = 0,     // level ready; the finger may aim
    Drifting = 1,  // the car is following its released path
    Pause = 2,     // an overlay screen is open, or the level is being skipped
    Fail = 3,      // the car crashed
    Success = 4,   // the car parked
};

// "Start", "Drifting"... for log lines and test messages.
const char* GameStateName(GameState state);
