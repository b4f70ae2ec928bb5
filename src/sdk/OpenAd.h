#pragma once
// The app-open ad: preloaded at boot on later launches, shown when loading ends.

#include "sdk/AdPosition.h"

class OpenAd : public AdPosition {
public:
    using AdPosition::AdPosition;
    std::string LogTag() const override;

    bool PreShow();
    bool CheckShow(engine::Action closeAction, AdEvent* adEvent = nullptr);
    bool CheckFilter4Load() override { return CheckFilter4Show(); }

    bool _hasLoadOpen = false;  // the last preload decision
};
