#pragma once
// The "iad" callback object of one ad position. A show request arms it with the
// request's actions; the host's report (any thread) is logged and queued, and on
// the main thread runs the armed action that matches it, disarms, then tells the
// position's game listeners.

#include <atomic>
#include <memory>

#include "engine/core/Callback.h"
#include "engine/host/HostCallback.h"
#include "sdk/AdType.h"

class AndroidAdCallback : public engine::HostCallback,
                          public std::enable_shared_from_this<AndroidAdCallback> {
public:
    AndroidAdCallback(std::string interfaceName, int position);

    engine::HostValue Invoke(const std::string& method, const engine::HostArgs& args) override;

    // Main thread only.
    void Arm(engine::Action action, engine::Action failAction, bool isReward);
    void Disarm();

    const int Position;
    engine::Action Action;
    engine::Action FailAction;
    bool IsReward = false;
    std::atomic<int> lastType{-1};  // the latest AdType the host reported

private:
    void RunOnMain(AdType type);
};
