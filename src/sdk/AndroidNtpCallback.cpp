/*
 * Queues the handler once per OnNtpGet report; as it is const, queueing cannot move it away and a
 * repeated report still finds it.
 */
#include "sdk/AndroidNtpCallback.h"

#include "sdk/Loom.h"
#include "sdk/SdkLog.h"
#include "sdk/SdkThread.h"

AndroidNtpCallback::AndroidNtpCallback(std::string interfaceName, engine::Action h)
    : HostCallback(std::move(interfaceName)), handler(std::move(h)) {}

engine::HostValue AndroidNtpCallback::Invoke(const std::string& method, const engine::HostArgs&) {
    if (method != "OnNtpGet") return {};
    SdkLog::Log("--OnNtpGet--thread:", SdkThreadName());
    Loom::QueueOnMainThread(handler);
    return {};
}
