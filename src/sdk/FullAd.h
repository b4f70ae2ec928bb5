#pragma once
// A full-screen ad between screens: preloaded when the screen that may lead to
// it opens, shown when its moment comes and every filter agrees.

#include "sdk/AdPosition.h"

class FullAd : public AdPosition {
public:
    using AdPosition::AdPosition;
    std::string LogTag() const override;

    bool PreShow();
    // True when the host showed the ad (the show is then counted).
    bool CheckShow(engine::Action closeAction, AdEvent* adEvent = nullptr);
    bool CheckFilter4Load() override { return VipCheck(); }

    // The host's count of full-screen ads shown.
    static int GetFullAdTimes();
};
