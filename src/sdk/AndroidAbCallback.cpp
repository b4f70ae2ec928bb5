/*
 * Passes on a host report only when the method is OnAbSuccess and the first argument is this
 * object's own name.
 */
#include "sdk/AndroidAbCallback.h"

#include "sdk/Loom.h"
#include "sdk/Mgr.h"
#include "sdk/SdkThread.h"

AndroidAbCallback::AndroidAbCallback(std::string interfaceName, std::string abName)
    : HostCallback(std::move(interfaceName)), AbName(std::move(abName)) {}

engine::HostValue AndroidAbCallback::Invoke(const std::string& method, const engine::HostArgs& args) {
    if (method != "OnAbSuccess" || args.empty()) return {};
    const auto* name = std::get_if<std::string>(&args[0]);
    if (!name || *name != AbName) return {};
    // A missing or non-bool second argument counts as not cached.
    bool isCache = false;
    if (args.size() > 1)
        if (const auto* c = std::get_if<bool>(&args[1])) isCache = *c;
    SdkLog::Log("--OnAbSuccess,", AbName, ",", isCache, "--thread:", SdkThreadName());
    // The task carries its own copy of the name, so it still works if RemoveAbListener has dropped
    // this object meanwhile.
    Loom::QueueOnMainThread([name = AbName, isCache] { Mgr::Instance().PostAbListener(name, isCache); });
    return {};
}
