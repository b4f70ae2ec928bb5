#pragma once
// The SDK layer's log lines: "SdkMgr:" followed by every value's text, written
// only while the SDK log switch (TestMgr::NeedLog) is on.

#include <string>

#include "sdk/SdkText.h"

class SdkLog {
public:
    static constexpr const char* LogTag = "SdkMgr:";

    template <class... T>
    static void Log(const T&... messages) {
        if (Enabled()) Write(false, (std::string(LogTag) + ... + SdkText(messages)));
    }
    template <class... T>
    static void LogError(const T&... messages) {
        if (Enabled()) Write(true, (std::string(LogTag) + ... + SdkText(messages)));
    }

private:
    static bool Enabled();
    static void Write(bool error, const std::string& line);
};
