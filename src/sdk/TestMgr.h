#pragma once
// The host's test configuration and the SDK log switch.

#include <atomic>
#include <string>

#include "sdk/SdkJson.h"

class TestMgr {
public:
    static TestMgr& Instance();
    static void ResetForTests();

    std::string _testConfig;  // a JSON object from the host
    // Read by host-thread log lines, hence atomic.
    std::atomic<bool> NeedLog{false};
    bool TestMode = false;

    // Reads the configuration once at start-up; turns the log on when it asks.
    void OnGameInit();

    // Member testKey of the configuration, or defaultVal on any failure.
    template <class T>
    T GetTest(const std::string& testKey, T defaultVal) const {
        if (_testConfig.empty() || testKey.empty()) return defaultVal;
        auto doc = nlohmann::json::parse(_testConfig, nullptr, false);
        if (!doc.is_object() || !doc.contains(testKey)) return defaultVal;
        T out = defaultVal;
        return SdkJsonTo(doc[testKey], out) ? out : defaultVal;
    }
};
