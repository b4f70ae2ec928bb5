#pragma once
// The reward pop-ups' road to the effect layer UIEffect_61, which credits a
// reward as its flight starts and calls back when the icons have landed.
//
// The effect layer drops a reward without a word to the caller when it has no
// target (no top bar or redeem list open): nothing is credited and the
// callback never comes. A pop-up waiting on that callback would leave the
// level flow stuck behind a screen with dead buttons, so here the amount is
// credited directly instead (logged) and the continuation still runs.

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class UIEffect_61;

class PopupFlights {
public:
    // The open effect layer, or nullptr.
    static UIEffect_61* Layer();

    static void Diamonds(engine::Vector3 fromWordP, float addCount, std::function<void()> cb, bool isFast);
    static void Coins(engine::Vector3 fromWordP, float addCount, std::function<void()> cb, bool isFast);
    static void Cards(const std::vector<engine::Transform*>& arrCard, std::function<void()> cb);
};
