/*
 * Works on the record shared through App_61::gameData, so changes made here are seen by its other
 * holders. Construction settles the day rollover first and then loads the economy configuration;
 * afterwards Update moves the timers each time it is called.
 */
#include "app/GameManagerZL_61.h"

#include "app/App_61.h"
#include "app/BootSteps.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"

GameManagerZL_61::GameManagerZL_61() : gameData(App_61::gameData) {
    if (GetIsNextDay()) ResetNextDayData();
    BootSteps::LoadEconomyConfig();
}

void GameManagerZL_61::SetInterval(float value) {
    if (value > _interval) _interval = value;
}

void GameManagerZL_61::SetIsPlayAnction(bool value) {
    if (value)
        ++_isPlayAnctionCount;
    else if (_isPlayAnctionCount > 0)
        --_isPlayAnctionCount;
}

void GameManagerZL_61::Update(float deltaTime) {
    // The lock may end slightly below zero and then stays there: 0.1 less a step of 0.25 leaves
    // -0.15.
    if (_interval >= 0) _interval -= deltaTime;
    if (!gameData) return;
    for (auto& [id, orders] : gameData->dicGameOrderData)
        for (auto& order : orders) order.hasTime += deltaTime;
}

// Asking also stores the current time when the answer is true, so a second call on the same day
// answers false. From 31 January to 1 February the month test decides; from 31 December to 1
// January the year test does.
bool GameManagerZL_61::GetIsNextDay() {
    if (!gameData) return false;
    engine::DateTime saved = engine::DateTime::FromOADate(gameData->isNextStr);
    engine::DateTime now = engine::Engine::Get().wallClock.Now();
    // Field by field, not a comparison of whole dates.
    bool next = (now.Month() == saved.Month() && saved.Day() < now.Day()) || saved.Month() < now.Month() ||
                saved.Year() < now.Year();
    if (next) gameData->isNextStr = now.ToOADate();
    return next;
}

void GameManagerZL_61::ResetNextDayData() {
    if (!gameData) return;
    // Orders in other states keep their ad count, while the skins below are all reset.
    for (auto& [id, orders] : gameData->dicGameOrderData)
        for (auto& order : orders)
            if (order.state == OrderEnum::yellow) order.hasAdCount = 0;
    for (auto& [title, skin] : gameData->dicSkinCount) skin.hasAdCount = 0;
}
