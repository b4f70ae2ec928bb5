/*
 * Offers the host SDK as static functions in two layers: general calls that take any key, and
 * named shortcuts that fix the key and leave only the value, if there is one, to the caller.
 * OnGameInit belongs before the rest, as it starts the manager and then the remote switches. Text
 * answers are returned by value, so callers own what they receive.
 */
#pragma once
// The game's small calls to the host SDK by key. Every call goes through the
// manager (Mgr), which logs it and passes it to the bridge in use.

#include <cstdint>
#include <string>

#include "engine/core/Callback.h"

class Sdk {
public:
    // Goes into the log line that OnGameInit writes after both starts.
    static constexpr const char* Version = "SDK_12.0.0";

    static void OnGameInit();
    static void On(const std::string& key);
    static void OnGameEnter();
    static void SetKeyVal(const std::string& key, const std::string& val);
    static void SetTestKeyVal(const std::string& key, const std::string& val);

    static int GetInt(const std::string& key);
    static int GetFullAdTimes();
    static int GetRewardAdTimes();
    static int GetNotchScreen();

    static std::string GetString(const std::string& key, const std::string& str);
    // Differs from GetString only in the lower-case first letter and the empty second argument.
    static std::string getString(const std::string& key) { return GetString(key, ""); }
    static std::string GetAbContent(const std::string& serverName);
    static std::string GetTestConfig();
    static std::string GetCrashReportId();
    static std::string GetAppName();
    static std::string GetEmail();
    static std::string GetSysLanguageCode();
    static std::string GetSysCountryCode();
    static std::string GetNetCountryCode();
    static std::string GetHost();
    static std::string GetHeader();
    static std::string GetGaId();
    static std::string GetMediaSource();
    static std::string GetMediaSourceAdSet();

    static bool Is(const std::string& key);
    static bool IsNetworkOk();
    // Asks for the key "LoadingReady", not for a key matching its own name.
    static bool IsSdkReady();
    static bool IsUpdateUser();
    static bool HadInitNtpTime();
    static int64_t GetCurrentNtpTime();

    static void Jump(const std::string& key, const std::string& url);
    static void Jump2Email(const std::string& eMai);
    static void Jump2PrivacyCenter(const std::string& url);
    static void Jump2TermsUse(const std::string& url);
    static void Jump2GpMark();
    static void Jump2FbPage();

    static void SetAppLanguageCode(const std::string& code);
    static void SetAppCurrency(const std::string& currencyUnit, float currencyRate, int decimalPoint);
    static bool NeedLog();
    // Changes the local log switch and tells the host as well, so the two stay in step.
    static void SetNeedLog(bool log);
    static void SetTestMode(bool isTest);
    // True when the start failed and the game runs on EmptyProxy's answers.
    static bool IsEmptyPackage();
    static void Log(const std::string& message);

    // The callback is moved on to the bridge, and nothing here keeps a copy.
    static void IOS_SetIdfaRewardCallback(engine::Action action);
    static void IOS_SetIsHideIdfaReward(bool hide);
    static void IOS_SetIDFACallback(engine::Action action);
    static void IOS_SetAddTipsCallback(engine::Action action);
    static void IOS_SetAudioAction(engine::Callback<bool> action);
};
