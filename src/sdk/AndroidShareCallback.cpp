/*
 * Translates three host methods into share-listener calls and ignores others. Invoke unpacks the
 * arguments, the matching method stores them in latest and copies the whole set, and Post queues
 * the listener with that copy.
 */
#include "sdk/AndroidShareCallback.h"

#include "sdk/Loom.h"
#include "sdk/SdkLog.h"
#include "sdk/SdkThread.h"

namespace {
// Returns argument i only if it holds exactly a T, otherwise the fallback. A double also accepts
// an int, so a host sending 5 yields 5.0 and not the fallback.
template <class T>
T Arg(const engine::HostArgs& args, size_t i, T fallback) {
    if (i >= args.size()) return fallback;
    if (const T* v = std::get_if<T>(&args[i])) return *v;
    if constexpr (std::is_same_v<T, double>)
        if (const int* v = std::get_if<int>(&args[i])) return *v;
    return fallback;
}
}  // namespace

AndroidShareCallback::AndroidShareCallback(std::string interfaceName, ShareAction a)
    : HostCallback(std::move(interfaceName)), action(std::move(a)) {}

engine::HostValue AndroidShareCallback::Invoke(const std::string& method, const engine::HostArgs& args) {
    if (method == "ShowFissionRewardAnimation")
        ShowFissionRewardAnimation(Arg<int>(args, 0, 0), Arg<double>(args, 1, 0.0));
    else if (method == "ShowIconAnimation")
        ShowIconAnimation(Arg<int>(args, 0, 0));
    else if (method == "OnFissionSwitchStateChange")
        OnFissionSwitchStateChange(Arg<bool>(args, 0, false), Arg<bool>(args, 1, false),
                                   Arg<double>(args, 2, 0.0));
    return {};
}

// Storing and copying under one lock keeps the set consistent when host threads overlap; Post runs
// after the lock is released. For example, ShowIconAnimation(3) followed by
// ShowFissionRewardAnimation(2, 0.5) sends 2 and 0.5 together with animType 3.
void AndroidShareCallback::ShowFissionRewardAnimation(int rewardType, double rewardVal) {
    Values v;
    {
        std::lock_guard lock(mutex);
        latest.rewardType = rewardType;
        latest.rewardVal = rewardVal;
        v = latest;
    }
    Post(ShareType::RewardAnim, v);
}

void AndroidShareCallback::ShowIconAnimation(int animType) {
    Values v;
    {
        std::lock_guard lock(mutex);
        latest.animType = animType;
        v = latest;
    }
    Post(ShareType::IconAnim, v);
}

// All three values are overwritten each time. If the host sends only the first argument, Invoke
// fills in false and 0.0, and those replace what was stored.
void AndroidShareCallback::OnFissionSwitchStateChange(bool shareSwitchOpen, bool crossSwitchOpen,
                                                      double withdrawBalance) {
    Values v;
    {
        std::lock_guard lock(mutex);
        latest.shareSwitchOpen = shareSwitchOpen;
        latest.crossSwitchOpen = crossSwitchOpen;
        latest.withdrawBalance = withdrawBalance;
        v = latest;
    }
    Post(ShareType::StateChage, v);
}

void AndroidShareCallback::Post(ShareType type, const Values& v) {
    SdkLog::Log("--OnShareCallback,", ShareTypeName(type), "--thread:", SdkThreadName());
    // The listener and values are copied into the task, so it needs neither this object nor the
    // lock, and later host calls cannot change what it delivers.
    Loom::QueueOnMainThread([a = action, type, v] {
        a(type, v.rewardType, v.rewardVal, v.animType, v.shareSwitchOpen, v.crossSwitchOpen,
          v.withdrawBalance);
    });
}
