#pragma once
// Refuses every load and show while the player is a VIP.

#include <functional>

#include "sdk/IAdFilter.h"

using VipAction = std::function<bool()>;

class AdFilterVip : public IAdFilter {
public:
    explicit AdFilterVip(VipAction isVip) : _isVip(std::move(isVip)) {}

    bool Filter(AdPosition& ad) override;
    void OnShow(AdPosition&) override {}
    std::string GetRecordKey() const override { return "vip"; }
    void Reset() override {}

    VipAction _isVip;
};
