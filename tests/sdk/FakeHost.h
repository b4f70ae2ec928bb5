#pragma once
// A stand-in for the Android host: it answers the bridge class's methods from
// tables a test fills, records every call, keeps the callback objects it is
// given, and reports ads, remote content, network time and share events from
// threads of its own, as the real host does.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/host/Host.h"
#include "engine/host/HostCallback.h"

class FakeHost : public engine::Host {
public:
    struct Call {
        std::string method;
        engine::HostArgs args;
    };

    FakeHost();            // installs itself as the current host
    ~FakeHost() override;  // joins its threads, uninstalls itself

    // Host
    std::shared_ptr<engine::HostClass> FindClass(const std::string& name) override;
    std::string ActivityText() override { return activityText; }

    // Set up before the SDK starts.
    std::string activityText =
        R"({"bridge":"com.fake.Bridge","iad":"com.fake.IAd","iab":"com.fake.IAb","intp":"com.fake.INtp","ishare":"com.fake.IShare"})";
    bool hasBridgeClass = true;
    bool hasInstance = true;

    // Answers (guarded: host threads never read them, but tests may change them between frames).
    std::map<std::string, bool> is;
    std::map<std::string, std::string> strings;  // "key" or "key|str"
    std::map<std::string, int> ints;
    std::map<std::string, int64_t> longs;
    bool hadCache = true;
    bool showResult = true;

    // What the SDK sent.
    std::vector<Call> Calls() const;
    int Count(const std::string& method) const;
    std::vector<std::string> Methods() const;
    void ClearCalls();

    // Callback objects the SDK handed over (null when none yet).
    std::shared_ptr<engine::HostCallback> AdCallback(int position) const;
    std::shared_ptr<engine::HostCallback> AbCallback(const std::string& name) const;
    std::shared_ptr<engine::HostCallback> NtpCallback() const;
    std::shared_ptr<engine::HostCallback> ShareCallback() const;

    // Reports from a new host thread each; Join waits for them all.
    void ReportAd(int position, const std::string& method);
    void ReportAb(const std::string& name, bool isCache);
    void ReportNtp();
    void ReportShare(const std::string& method, engine::HostArgs args);
    void OnHostThread(std::function<void()> work);
    void Join();

    engine::HostValue Answer(const std::string& method, const engine::HostArgs& args);

private:
    mutable std::mutex mutex;
    std::vector<Call> calls;
    std::map<int, std::shared_ptr<engine::HostCallback>> adCallbacks;
    std::map<std::string, std::shared_ptr<engine::HostCallback>> abCallbacks;
    std::shared_ptr<engine::HostCallback> ntpCallback;
    std::shared_ptr<engine::HostCallback> shareCallback;
    std::vector<std::thread> threads;
};
