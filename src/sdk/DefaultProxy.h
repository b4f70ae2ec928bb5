#pragma once
// The off-device bridge: every switch on, the test configuration on, and a
// share feature that answers entering a share with a reward animation.

#include "sdk/LocalProxy.h"

class DefaultProxy : public LocalProxy {
public:
    const char* TypeName() const override { return "DefaultProxy"; }
    void Jump(const std::string& key, const std::string& url) override;
    void SetFissionListener(ShareAction action) override;

    ShareAction _shareAction;

protected:
    const nlohmann::ordered_json& Switches() const override;
    bool TestFlags() const override { return true; }
};
