/*
 * Static front through which the game reaches the SDK; most methods only forward to the class that
 * does the work. OnGameInit has to precede OnGameEnter, since it prepares the app-open ad and the
 * server id key that the later ad set-up uses. OnGameEnter hands its closing steps to a loading
 * bar object, which runs them when it is full. Between calls this class keeps the crash reporter
 * settings and a reference to the current bar.
 */
#include "sdk/game/SDKManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/host/CrashReporter.h"
#include "sdk/Mgr.h"
#include "sdk/QuickUtils.h"
#include "sdk/Sdk.h"
#include "sdk/SdkTrack.h"
#include "sdk/ShareMgr.h"
#include "sdk/TestMgr.h"
#include "sdk/game/AdsData.h"
#include "sdk/game/AdsManager.h"
#include "sdk/game/SdkLoadingBar.h"

using engine::Log;

void SDKManager::OnGameInit() {
    if (CrashReportId.empty())
        Log::Error(
            "SDK>>>>CrashReportId is empty: fill in the crash-report application id "
            "(SDKManager::CrashReportId)");
    else if (startCrashReporter && engine::Paths::EnsureDataDir())
        engine::CrashReporter::Start(CrashReportId, engine::Paths::DataDir());
    Sdk::OnGameInit();
    // The app-open ad is requested here and shown by OnGameEnter's closing step, so the run of the
    // loading bar lies between the two.
    AdsManager::InitOpenAds();
}

void SDKManager::OnGameEnter(LoadingFill progress, engine::Action callback, LoadingText progressText) {
    // A repeated call replaces the bar still running. Kill does not run onComplete, so the earlier
    // call's callback is dropped.
    if (SdkLoadingBar* running = _loadTween.Get()) running->Kill();
    // Captures the callback by value because the bar runs this after OnGameEnter has returned. The
    // callback is called unchecked, so callers must pass one.
    auto finish = [callback] {
        callback();
        AdsManager::Init();
        AdsManager::ShowOpenAd(nullptr);
        Sdk::OnGameEnter();
    };
    // Read before progress is moved into the bar below, which leaves the local copy unusable.
    float start = progress.get ? progress.get() : 0.0f;
    if (!engine::Engine::Current()) {
        // No frame loop to animate in: fill at once and finish.
        if (progress.set) progress.set(1.0f);
        if (progressText) progressText("100 %");
        finish();
        return;
    }
    auto* go = engine::GameObject::Create("SDKManagerLoading");
    auto* bar = go->AddComponent<SdkLoadingBar>();
    bar->progress = std::move(progress);
    bar->progressText = std::move(progressText);
    bar->startFill = start;
    bar->onComplete = finish;
    // Remembered so that a later OnGameEnter or ResetForTests can stop this bar.
    _loadTween = bar;
}

bool SDKManager::IsSdkReady() {
    return Sdk::IsSdkReady();
}
bool SDKManager::IsUpdateUser() {
    return Sdk::IsUpdateUser();
}

// Reads AdsData directly instead of AdsManager::ServerIdName, so it also works before InitOpenAds
// has filled that field. The result refers into the singleton and should not be kept across a
// reset.
const std::string& SDKManager::ServerIdKey() {
    return AdsData::Instance().ads.serverIdKey;
}

void SDKManager::AddAbListener(const AbAction& action) {
    SdkAb::AddAbListener(ServerIdKey(), action);
}
// Passes the same key as AddAbListener, so both calls address the same group of switches.
void SDKManager::RemoveAbListener(const AbAction& action) {
    SdkAb::RemoveAbListener(ServerIdKey(), action);
}

// Builds the log line and the event side by side. Only 512 selects the first route, and any other
// number goes to 513, so a new source number needs its own branch in both conditional expressions.
void SDKManager::Track(int16_t src, const std::string& name, const SdkValue& value1, const SdkValue& value2,
                       const TrackParams& param) {
    std::string text = std::string(src == 512 ? "SDK>>>>发送512埋点事件:" : "SDK>>>>发送513埋点事件:") +
                       name + "  ***参数1:[" + value1.text + "]  ***参数2:[" + value2.text + "]";
    // A parameter without a value is logged as empty text, while the event below receives the
    // parameters unchanged.
    for (auto& [k, v] : param) text += "\n额外参数Key:" + k + "***额外参数Value:" + v.value_or("");
    auto track =
        src == 512 ? SdkTrack::Track512(name, value1, value2) : SdkTrack::Track513(name, value1, value2);
    // The extra parameters have to be on the event before Commit sends it off.
    track.Put(param);
    track.Commit();
    Log::Info("SDK>>>>" + text);
}

void SDKManager::Track512Commit(const std::string& name, const SdkValue& value1, const SdkValue& value2,
                                const TrackParams& param) {
    Track(512, name, value1, value2, param);
}

void SDKManager::Track513Commit(const std::string& name, const SdkValue& value1, const SdkValue& value2,
                                const TrackParams& param) {
    // Logged on each call as a reminder that 513 is a special event: the tracking document must
    // name it as 513, otherwise 512 is the one to call.
    Log::Info(
        "<color=green>SDK>>>>513事件为特殊事件，请确认文档中是否有标明此埋点为513，否则需要改为调用512</"
        "color>");
    Track(513, name, value1, value2, param);
}

void SDKManager::Jump2Email(const std::string& email) {
    Sdk::Jump2Email(email);
}
void SDKManager::Jump2PrivacyCenter(const std::string& url) {
    Sdk::Jump2PrivacyCenter(url);
}
void SDKManager::Jump2TermsUse(const std::string& url) {
    Sdk::Jump2TermsUse(url);
}
void SDKManager::Jump2GpMark() {
    Sdk::Jump2GpMark();
}
void SDKManager::Jump2FbPage() {
    Sdk::Jump2FbPage();
}

void SDKManager::OnUIShow(FullAdsType adsType, AdEvent* adEvent) {
    AdsManager::OnUIShow(adsType, adEvent);
}
void SDKManager::OnUIShow(RewardAdsType adsType, AdEvent* adEvent) {
    AdsManager::OnUIShow(adsType, adEvent);
}
void SDKManager::OnAdClick(FullAdsType adsType, engine::Action rewardAction, engine::Action failAction,
                           AdEvent* adEvent) {
    AdsManager::OnAdClick(adsType, std::move(rewardAction), std::move(failAction), adEvent);
}
void SDKManager::OnAdClick(RewardAdsType adsType, engine::Action rewardAction, engine::Action failAction,
                           AdEvent* adEvent) {
    AdsManager::OnAdClick(adsType, std::move(rewardAction), std::move(failAction), adEvent);
}

void SDKManager::CheckShare() {
    ShareMgr::Instance().CheckShare();
}
void SDKManager::EnterShare(int from) {
    ShareMgr::Instance().EnterShare(from);
}
void SDKManager::SetShareAppSwitch(bool open) {
    ShareMgr::Instance().SetShareAppSwitch(open);
}
void SDKManager::AddShareListener(const ShareAction& action) {
    ShareMgr::Instance().AddListener(action);
}
void SDKManager::RemoveShareListener(const ShareAction& action) {
    ShareMgr::Instance().RemoveListener(action);
}

void SDKManager::ResetForTests() {
    // Stopped first: a bar left running would later reach its closing steps and build ads again on
    // the reset state.
    if (SdkLoadingBar* running = _loadTween.Get()) running->Kill();
    _loadTween = nullptr;
    // Goes before AdsData, because AdsManager holds a pointer into that singleton.
    AdsManager::ResetForTests();
    AdsData::ResetForTests();
    ShareMgr::ResetForTests();
    SdkAb::ResetForTests();
    Mgr::ResetForTests();
    TestMgr::ResetForTests();
    QuickUtils::_lastTime = 0;
}
