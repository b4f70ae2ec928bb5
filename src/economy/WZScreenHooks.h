#pragma once
// What the economy rules ask of the screens. The rules sit below the screen
// layer, so the screens fill these slots when they are built (an empty slot is
// a screen that does not exist yet and is skipped, or, for the end of a level,
// the plain-puzzle path is taken so the game never stalls).

#include <functional>

#include "engine/core/Callback.h"

struct WZScreenHooks {
    // RefreshWZIsOpen: open or close the top bar UIGameTop_61; close the
    // flying gift UIGift_61 through its own close step when it is open.
    std::function<void()> openTopBar;
    std::function<void()> closeTopBar;
    std::function<void()> closeGift;

    // RefreshAllDiamondStr: the redeem list's and the top bar's balance
    // refresh, each only when that screen is open.
    std::function<void()> refreshWithdrawBalances;
    std::function<void()> refreshTopBarBalances;

    // OnGameStar after its tracking: the top bar's RefreshProgress (when open),
    // the level root's scale-in and then ShowSkip / "SHOWHAND".
    std::function<void()> onLevelStartScreens;

    // OnGameOver: the HUD's CloseSkip (when open); the lucky draw
    // UIDiamondMore_61 with its continuation; the top bar's chest step
    // BoxProgressAnction (false when the top bar is not open, the rules then
    // run the step themselves); the chest screen UIBonus_61 with its close action.
    std::function<void()> closeSkip;
    std::function<void(engine::Action continuation)> openLuckyDraw;
    std::function<bool(engine::Action step)> boxProgressAnction;
    std::function<void(engine::Action closeCb)> openBonus;

    // The lucky draw freezes the flying gift UIGift_61 while it is shown
    // (PauseMove) and lets it fly on afterwards (RestoreMove); it calls these
    // only while the gift is open.
    std::function<void()> pauseGiftMove;
    std::function<void()> restoreGiftMove;
};
