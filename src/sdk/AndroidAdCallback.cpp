/*
 * Turns host ad reports into game actions in two steps. Invoke may run on a host thread, so it
 * checks the report, writes only the atomic lastType and queues the rest. RunOnMain then uses the
 * armed actions on the main thread, where Arm also runs, so they need no lock.
 */
#include "sdk/AndroidAdCallback.h"

#include "sdk/Loom.h"
#include "sdk/Mgr.h"
#include "sdk/SdkThread.h"

AndroidAdCallback::AndroidAdCallback(std::string interfaceName, int position)
    : HostCallback(std::move(interfaceName)), Position(position) {}

void AndroidAdCallback::Arm(engine::Action action, engine::Action failAction, bool isReward) {
    Action = std::move(action);
    FailAction = std::move(failAction);
    IsReward = isReward;
}

void AndroidAdCallback::Disarm() {
    Action = nullptr;
    FailAction = nullptr;
}

engine::HostValue AndroidAdCallback::Invoke(const std::string& method, const engine::HostArgs& args) {
    AdType type;
    if (method == "OnAdShow")
        type = AdType::AdShow;
    else if (method == "OnRewarded")
        type = AdType::AdReward;
    else if (method == "OnAdClosed")
        type = AdType::AdClose;
    else if (method == "OnAdFail")
        type = AdType::AdFail;
    else if (method == "OnAdClick")
        type = AdType::AdClick;
    else
        return {};
    // A missing, non-int or foreign position is dropped before lastType changes.
    const int* position = args.empty() ? nullptr : std::get_if<int>(&args[0]);
    if (!position || *position != Position) return {};
    lastType.store(static_cast<int>(type));
    SdkLog::Log("--", method, ",", Position, "--thread:", SdkThreadName());
    // The shared pointer keeps this object alive until the task has run, which requires that a
    // shared_ptr already owns it, as AdObject arranges.
    Loom::QueueOnMainThread([self = shared_from_this(), type] { self->RunOnMain(type); });
    return {};
}

void AndroidAdCallback::RunOnMain(AdType type) {
    // Take the actions first: what they run may arm this object again.
    engine::Action action = Action;
    engine::Action failAction = FailAction;
    bool isReward = IsReward;
    switch (type) {
        case AdType::AdReward:
            Disarm();
            if (isReward) action();
            break;
        case AdType::AdClose:
            // A rewarded show that closes before its reward loses both actions without running
            // either; for other shows the close is what runs the action.
            Disarm();
            if (!isReward) action();
            break;
        case AdType::AdFail:
            Disarm();
            failAction();
            break;
        case AdType::AdShow:
        case AdType::AdClick:
            break;
    }
    // Listeners hear every accepted report, after the armed action. Show and click reports come
    // straight here and leave the arming as it was.
    Mgr::Instance().PostAdListener(Position, type);
}
