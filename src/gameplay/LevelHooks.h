#pragma once
// The economy's two level hooks and its on/off switch, as the level flow calls
// them. The reward screens they open (lucky draw, chest) and the top bar's
// steps belong to the economy and the top bar, which plug in through the
// function slots below; with a slot empty the hook takes the plain path.

#include <functional>
#include <optional>

#include "engine/core/Callback.h"

class LevelHooks {
public:
    // Whether the reward features are on, read afresh every time: a forced
    // value (debug panel), else the host's game-feature switch, else the
    // debug configuration's force-open flag.
    static bool wzIsOpen();
    static inline std::optional<bool> isForecOpen;  // set by the debug panel
    static inline bool debugWzForceOpen = false;    // DebugConfig.isWzForceOpen, set at boot

    // Level start: tracking, the top bar's progress, a 0.2 s scale of the level
    // root to 1, then the HUD's skip button and the hand hint.
    static void OnGameStar();
    // The part of the level start that belongs to the screens: everything
    // after the tracking.
    static void LevelStartScreens();
    // Level won: tracking, the skip button away, then the lucky draw and (on
    // every third level) the chest, or with the features off a full-screen ad,
    // the level raised and `closeCb` at once.
    static void OnGameOver(engine::Action closeCb, bool isShowBonus);

    // The economy's own switch and hooks, plugged in at start by the economy
    // (which this level flow cannot see). While set, the three calls above
    // defer to them, unless a value is forced here: the level tools force the
    // plain flow that way.
    static inline std::function<bool()> economyIsOpen;
    static inline std::function<void()> economyGameStar;
    static inline std::function<void(engine::Action, bool)> economyGameOver;

    // The top bar's progress refresh (RefreshProgress), run while it is open.
    static inline std::function<void()> topBarRefreshProgress;
    // The top bar's chest step (BoxProgressAnction): plays, then runs the step.
    static inline std::function<void(engine::Action)> topBarBoxProgress;

    static void ResetForTests();
};
