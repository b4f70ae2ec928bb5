#pragma once
// The banner: asked from the host once, afterwards only shown and hidden.

#include "sdk/AdPosition.h"

class BannerAd : public AdPosition {
public:
    using AdPosition::AdPosition;
    std::string LogTag() const override;

    bool PreShow();
    void SetVisible(bool visible, AdEvent* adEvent = nullptr);
    bool CheckFilter4Load() override { return VipCheck(); }

    bool _hasLoading = false;  // a banner was requested from the host
    bool _hasVisible = false;  // the banner is meant to be on screen
};
