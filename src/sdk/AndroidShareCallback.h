#pragma once
// The "ishare" callback object (the host's IShareCallback). Each host call
// stores its values and queues one share-listener call for the main thread,
// carrying that call's values and the latest of every other field.

#include <mutex>

#include "engine/host/HostCallback.h"
#include "sdk/ShareType.h"

class AndroidShareCallback : public engine::HostCallback {
public:
    AndroidShareCallback(std::string interfaceName, ShareAction action);
    engine::HostValue Invoke(const std::string& method, const engine::HostArgs& args) override;

    void ShowFissionRewardAnimation(int rewardType, double rewardVal);
    void ShowIconAnimation(int animType);
    void OnFissionSwitchStateChange(bool shareSwitchOpen, bool crossSwitchOpen, double withdrawBalance);

private:
    struct Values {
        int rewardType = 0;
        double rewardVal = 0.0;
        int animType = 0;
        bool shareSwitchOpen = false;
        bool crossSwitchOpen = false;
        double withdrawBalance = 0.0;
    };
    void Post(ShareType type, const Values& v);

    const ShareAction action;
    std::mutex mutex;  // host threads may call at once
    Values latest;
};
