#pragma once
// The economy's level hooks and its on/off switch, as the level flow calls
// them. The end-of-level and start-of-level steps are the economy's own
// (WZManage_61::OnGameOver and OnGameStar), which plug in at start through the
// function slots below; this level flow cannot see the economy.

#include <functional>
#include <optional>

#include "app/RewardSwitch.h"
#include "engine/core/Callback.h"

class LevelHooks {
public:
    // Whether the reward features are on, read afresh every time: a forced
    // value (debug panel), else the host's game-feature switch, else the
    // debug configuration's force-open flag.
    static bool wzIsOpen();
    // The forced value (debug panel, level tools): the economy's own.
    static inline std::optional<bool>& isForecOpen = RewardSwitch::forced;
    static inline bool debugWzForceOpen = false;  // DebugConfig.isWzForceOpen, set at boot

    // Level start: the economy's start step (tracking, then the screens' part
    // below). Without the economy only the screens' part runs.
    static void OnGameStar();
    // The part of the level start that belongs to the screens: the top bar's
    // progress, a 0.2 s scale of the level root to 1, then the HUD's skip
    // button and the hand hint.
    static void LevelStartScreens();
    // Level won: the economy's end-of-level step (WZManage_61::OnGameOver).
    // A build without the economy only raises the level and runs `closeCb`, so
    // the level flow never stalls.
    static void OnGameOver(engine::Action closeCb, bool isShowBonus);

    // The economy's own switch and hooks, plugged in at start by the economy.
    // A value forced above is the economy's too, so the level tools get the
    // plain flow through the economy's own step.
    static inline std::function<bool()> economyIsOpen;
    static inline std::function<void()> economyGameStar;
    static inline std::function<void(engine::Action, bool)> economyGameOver;

    // The top bar's progress refresh (RefreshProgress), run while it is open.
    static inline std::function<void()> topBarRefreshProgress;
    // The top bar's chest step (BoxProgressAnction): plays, then runs the step.
    static inline std::function<void(engine::Action)> topBarBoxProgress;

    static void ResetForTests();
};
