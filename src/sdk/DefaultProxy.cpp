/*
 * Supplies fixed switch values and answers an "EnterShare" jump itself through the stored share
 * listener; other jumps go to LocalProxy.
 */
#include "sdk/DefaultProxy.h"

#include <nlohmann/json.hpp>

const nlohmann::ordered_json& DefaultProxy::Switches() const {
    // One object for every instance, as the host keeps one remote config.
    static const nlohmann::ordered_json switches{{"fun_rate_switch", 1},
                                                 {"lucky_gold_switch", 2},
                                                 {"audit_mode_switch", 2},
                                                 {"lucky_gift_switch", 1},
                                                 {"game_gold_switch", 1}};
    return switches;
}

void DefaultProxy::Jump(const std::string& key, const std::string& url) {
    // The listener runs before Jump returns, on the caller's thread, with reward type 2, reward
    // 0.0, animation type 1, both switches open and balance 10.0.
    if (key == "EnterShare")
        _shareAction(ShareType::RewardAnim, 2, 0.0, 1, true, true, 10.0);
    else
        LocalProxy::Jump(key, url);
}

void DefaultProxy::SetFissionListener(ShareAction action) {
    // Copied, not moved, because the base class is handed the same action next.
    _shareAction = action;
    LocalProxy::SetFissionListener(action);
}
