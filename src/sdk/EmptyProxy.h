#pragma once
// The bridge taken when the host could not be started: every switch off and
// the test configuration off; it keeps no share listener.

#include <nlohmann/json.hpp>

#include "sdk/LocalProxy.h"

class EmptyProxy : public LocalProxy {
public:
    const char* TypeName() const override { return "EmptyProxy"; }

protected:
    const nlohmann::ordered_json& Switches() const override { return switches; }
    bool TestFlags() const override { return false; }

private:
    nlohmann::ordered_json switches{{"fun_rate_switch", 0},
                                    {"lucky_gold_switch", 0},
                                    {"audit_mode_switch", 0},
                                    {"lucky_gift_switch", 0},
                                    {"game_gold_switch", 0}};
};
