#pragma once
// The off-device share interface: does nothing, and answers a listener with
// one state change (fission open, cross-promotion closed, a balance of 10).

#include "sdk/IShare.h"

class ShareDefaultProxy : public IShare {
public:
    void OnGameInit() override {}
    void CheckShare() override {}
    void EnterShare(int) override {}
    void SetShareAppSwitch(bool) override {}
    void AddFissionAppListener(ShareAction action) override {
        action(ShareType::StateChage, -1, -1.0, -1, true, false, 10.0);
    }
};
