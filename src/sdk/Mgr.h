#pragma once
// The process-wide SDK manager: picks the bridge at start-up, keeps the
// game-side listener tables (one host registration per position or name, any
// number of game listeners behind it) and logs every call it passes on.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "sdk/IBridge.h"
#include "sdk/SdkLog.h"

// Which host the build runs on; it decides the bridge. The desktop has no host
// SDK, so it gets the off-device bridge.
enum class SdkPlatform { Android, IPhone, Desktop };

class TrackLogBridge;

class Mgr {
public:
    static Mgr& Instance();
    static bool HasInstance();
    static void ResetForTests();
    static inline SdkPlatform platform = SdkPlatform::Desktop;

    Mgr();
    ~Mgr();

    std::map<std::string, std::vector<AbAction>> _abCallbacks;
    std::unique_ptr<std::vector<engine::Action>> _ntpCallbacks;  // absent until the first listener
    std::map<int, std::vector<AdAction>> _adCallbacks;
    std::unique_ptr<IBridge> _bridge;

    void OnGameInit();
    // The bridge calls go to: the recording layer when one is on, else the bridge.
    IBridge* getBridge() const;
    // The chosen bridge itself (never the recording layer).
    IBridge* RealBridge() const { return _bridge.get(); }

    // Records every call that reaches the bridge as JSON lines in `path`, from
    // now on (or from start-up when called before it). False, with a logged
    // error, when the file cannot be opened.
    bool EnableTrackLog(const std::string& path);

    void On(const std::string& key);
    void LoadAd(int position);
    bool Load2ShowAd(int position, const AdEvent* staticsMsg, engine::Action sdkCallback);
    void LoadRewardAd(int position);
    void Load2ShowRewardAd(int position, const AdEvent* staticsMsg, engine::Action action,
                           engine::Action failAction);
    bool ShowOpenAd(int position, const AdEvent* staticsMsg, engine::Action sdkCallback);
    bool ShowAd(int position, const AdEvent* staticsMsg, engine::Action sdkCallback);
    bool ShowRewardAd(int position, const AdEvent* adEvent, engine::Action sdkCallback,
                      engine::Action sdkFailCallback);
    void Load2ShowBanner(int position, const AdEvent* staticsMsg);
    void SetBannerVisible(bool isVisible);
    bool HadCache(int position);
    void AdPageShow(int position, const AdEvent* staticsMsg);
    void AdPageClick(int position, const AdEvent* staticsMsg);

    void AddAdListener(int position, const AdAction& action);
    void RemoveAdListener(int position, const AdAction& action);
    void PostAdListener(int position, AdType adType);

    void AddAbListener(const std::string& abName, const AbAction& action);
    void RemoveAbListener(const std::string& abName, const AbAction& action);
    void PostAbRequest(const std::string& serverIdName);
    void PostAbListener(const std::string& abName, bool isCache);
    void PostAllAbListener(bool isCache);

    void AddNtpListener(const engine::Action& action);
    void RemoveNtpListener(const engine::Action& action);
    bool HadInitNtpTime();

    void Track(int16_t src, const std::string& eventName, const std::string& expands);
    void Jump(const std::string& key, const std::string& url);
    bool Is(const std::string& key);
    std::string GetString(const std::string& key, const std::string& str);
    int GetInt(const std::string& key);
    int64_t GetLong(const std::string& key);
    void SetKeyVal(const std::string& key, const std::string& val);
    void SetAppCurrency(const std::string& currencyUnit, float currencyRate, int decimalPoint);

    // Member childKey of the remote content serverName, or defaultValue.
    // Defined in Mgr.cpp for bool, int, int64_t, float, double and std::string.
    template <class T>
    T GetAb(const std::string& serverName, const std::string& childKey, T defaultValue);
    template <class T>
    T GetJsonValue(const nlohmann::ordered_json& jo, const std::string& childKey, T defaultValue);

private:
    void OnNtpReady();

    std::unique_ptr<TrackLogBridge> _recorder;
    std::string _pendingTrackLog;
};
