#pragma once
// The per-frame manager: counts down the global click lock, holds the UI
// animation counter, advances every order's timer and decides the day rollover
// once per launch.

#include <memory>

#include "app/GameData.h"

class GameManagerZL_61 {
public:
    GameManagerZL_61();

    std::shared_ptr<GameData> gameData;

    float interval() const { return _interval; }
    // Keeps the larger of the written and the current value.
    void SetInterval(float value);
    bool isPlayAnction() const { return _isPlayAnctionCount > 0; }
    // true adds one running animation, false removes one (never below 0).
    void SetIsPlayAnction(bool value);
    int isPlayAnctionCount() const { return _isPlayAnctionCount; }

    void Update(float deltaTime);
    bool GetIsNextDay();
    void ResetNextDayData();

private:
    float _interval = 0;
    int _isPlayAnctionCount = 0;
};
