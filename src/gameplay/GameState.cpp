/*
 * Turns a game state into fixed text; a number outside the five named values falls through the
 * switch to "Unknown".
 */
#include "gameplay/GameState.h"

const char* GameStateName(GameState state) {
    switch (state) {
        case GameState::Start:
            return "Start";
        case GameState::Drifting:
            return "Drifting";
        case GameState::Pause:
            return "Pause";
        case GameState::Fail:
            return "Fail";
        case GameState::Success:
            return "Success";
    }
    return "Unknown";
}
