/*
 * Turns the ad configuration into ad objects and routes a screen's request to the object whose
 * configured name matches the requested type. InitOpenAds has to run before Init, because it
 * stores the server id key that Init hands to the filters. Requests walk the configuration and the
 * built vector with one index, so both must stay in the same order. All state is static and lasts
 * until ResetForTests drops it.
 */
#include "sdk/game/AdsManager.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "sdk/AdFilterCount.h"
#include "sdk/AdFilterFirstNoShow.h"
#include "sdk/game/AdsData.h"

using engine::Log;

namespace {
// Key that ShowOpenAd leaves in the preferences. While it is absent InitOpenAds builds no app-open
// ad, so the first launch goes without one.
constexpr const char* kInitOpenAds = "InitOpenAds";

// An ad type the configuration has no entry for runs its action at once, as a
// refused full-screen show does: a button gated on an ad that can never come
// must still act (the retry after a crash among them). Said once per type.
std::set<std::string>& Told() {
    static std::set<std::string> told;
    return told;
}

void RunUnconfigured(const std::string& kind, const std::string& name, const engine::Action& action) {
    // insert().second is true only for a key not seen before. The kind is part of the key, so
    // "full-screen/fail" and "rewarded/fail" would each get their own warning.
    if (Told().insert(kind + "/" + name).second)
        Log::Warning(std::string("SDK>>>>") + AdsData::Path + " has no " + kind + " ad \"" + name +
                     "\": its buttons act at once, without an ad");
    // The action is optional, as OnAdClick defaults it to null.
    if (action) action();
}

// Asks the configuration, not the built vectors, so the answer does not depend on whether Init has
// run.
bool Configured(const std::vector<AdsInfo>& entries, const std::string& name) {
    return std::any_of(entries.begin(), entries.end(), [&](const AdsInfo& e) { return e.adsName == name; });
}
}  // namespace

const Ads& AdsManager::Config() {
    // Borrowed from the AdsData singleton and kept from the first call on, so it has to be cleared
    // whenever AdsData is reset.
    if (!ads) ads = &AdsData::Instance().ads;
    return *ads;
}

void AdsManager::ResetForTests() {
    Told().clear();
    ServerIdName.clear();
    ads = nullptr;
    bannerAd.reset();
    openAd.reset();
    FullAds.clear();
    RewardAds.clear();
}

void AdsManager::InitOpenAds() {
    const Ads& c = Config();
    // Stored before the early return, because Init needs the key for its filters even when no
    // app-open ad is built.
    ServerIdName = c.serverIdKey;
    if (c.openAds.adsName.empty() || !engine::PlayerPrefs::HasKey(kInitOpenAds)) return;
    openAd = std::make_unique<OpenAd>(c.openAds.adsServerId, c.openAds.adsId);
    openAd->PreShow();
    Log::Info("SDK>>>>初始化启动广告:" + c.openAds.adsServerId);
}

void AdsManager::Init() {
    const Ads& c = Config();
    // One time filter for every full-screen ad: at least this long between two
    // of them, whatever their type.
    auto timeFilter = std::make_shared<AdFilterTime>("fl_all", ServerIdName, c.adsIntervalKey, 30, false);

    if (!c.bannerAds.adsName.empty()) {
        bannerAd = std::make_unique<BannerAd>(c.bannerAds.adsServerId, c.bannerAds.adsId);
        bannerAd->LoadAd();
        Log::Info("SDK>>>>初始化Banner广告:" + c.bannerAds.adsServerId);
    }

    // Emptied first so that a second Init replaces the entries. Appending to old ones would break
    // the match between vector index and configuration index.
    FullAds.clear();
    for (const AdsInfo& info : c.fullAds) {
        auto ad = std::make_unique<FullAd>(info.adsServerId, info.adsId);
        std::shared_ptr<IAdFilter> first;
        std::shared_ptr<IAdFilter> count;
        std::string line = "SDK>>>>初始全屏广告:" + info.adsServerId;
        // Each filter type has one slot, so the order of the configured entries does not matter
        // and a later entry of the same type replaces an earlier one. Entries listed as type 2,
        // then type 1 still end up as first-show, time, count. Other type numbers add nothing.
        for (const AdsFilter& f : info.adsFiletr) {
            if (f.type == 1) {
                first = std::make_shared<AdFilterFirstNoShow>(info.adsServerId, ServerIdName, f.abKey,
                                                              f.defaultValue, false);
                line += "\n****首次不展示过滤器:" + f.abKey + "****默认值:" + std::to_string(f.defaultValue);
            } else if (f.type == 2) {
                count = std::make_shared<AdFilterCount>(info.adsServerId, ServerIdName, f.abKey,
                                                        f.defaultValue, false);
                line +=
                    "\n****展示次数间隔过滤器:" + f.abKey + "****默认值:" + std::to_string(f.defaultValue);
            }
        }
        // The count filter is asked last, so a chance refused by the others
        // does not advance it.
        std::vector<std::shared_ptr<IAdFilter>> filters;
        if (first) filters.push_back(first);
        // The one object created above goes into each ad's list, which is why it is held by
        // shared_ptr: all full-screen ads are measured against the same interval.
        filters.push_back(timeFilter);
        if (count) filters.push_back(count);
        ad->AddAdFilter(filters);
        FullAds.push_back(std::move(ad));
        Log::Info(line);
    }

    RewardAds.clear();
    for (const AdsInfo& info : c.rewardAds) {
        RewardAds.push_back(std::make_unique<RewardAd>(info.adsServerId, info.adsId));
        Log::Info("SDK>>>>初始化激励广告:" + info.adsServerId);
    }
    // Only the first rewarded ad is loaded ahead; the others wait for OnUIShow or OnAdClick. The
    // check is needed because front() on an empty vector is undefined.
    if (!RewardAds.empty()) RewardAds.front()->LoadAd();
}

void AdsManager::ShowOpenAd(AdEvent* adEvent) {
    const Ads& c = Config();
    if (c.openAds.adsName.empty()) return;
    if (engine::PlayerPrefs::HasKey(kInitOpenAds) && openAd) {
        Log::Info("SDK>>>>展示开屏广告");
        openAd->CheckShow(nullptr, adEvent);
    }
    // Reached on the first launch too, when the check above fails and nothing is shown; a later
    // InitOpenAds then finds the key and builds the ad.
    engine::PlayerPrefs::SetInt(kInitOpenAds, 1);
}

void AdsManager::ShowBanner(bool isShow, AdEvent* adEvent) {
    Log::Info(std::string("SDK>>>>是否展示Banner广告:") + (isShow ? "True" : "False"));
    if (bannerAd) bannerAd->SetVisible(isShow, adEvent);
}

void AdsManager::OnUIShow(FullAdsType adsType, AdEvent*) {
    const Ads& c = Config();
    std::string name = FullAdsTypeName(adsType);
    // Both bounds are needed: before Init the vector is empty although the configuration has
    // entries, and the request then does nothing. The loop does not stop at a match, so each entry
    // with this name is asked to prepare.
    for (size_t i = 0; i < c.fullAds.size() && i < FullAds.size(); ++i) {
        if (c.fullAds[i].adsName != name) continue;
        FullAds[i]->PreShow();
        Log::Info("SDK>>>>请求全屏广告:" + name);
    }
}

void AdsManager::OnUIShow(RewardAdsType adsType, AdEvent* adEvent) {
    const Ads& c = Config();
    std::string name = RewardAdsTypeName(adsType);
    for (size_t i = 0; i < c.rewardAds.size() && i < RewardAds.size(); ++i) {
        if (c.rewardAds[i].adsName != name) continue;
        RewardAds[i]->PreShow(adEvent);
        Log::Info("SDK>>>>请求激励广告:" + c.rewardAds[i].adsServerId);
    }
}

// The fail action is left unnamed because it is never run: a full-screen ad that is refused
// continues with rewardAction as well.
void AdsManager::OnAdClick(FullAdsType adsType, engine::Action rewardAction, engine::Action,
                           AdEvent* adEvent) {
    const Ads& c = Config();
    std::string name = FullAdsTypeName(adsType);
    if (!Configured(c.fullAds, name)) return RunUnconfigured("full-screen", name, rewardAction);
    for (size_t i = 0; i < c.fullAds.size() && i < FullAds.size(); ++i) {
        // Names should be unique within the list, since each match shows an ad and runs the
        // action: a name listed twice would run it twice.
        if (c.fullAds[i].adsName != name) continue;
        // The screen goes on whether or not an ad was shown.
        FullAds[i]->CheckShow(nullptr, adEvent);
        rewardAction();
        Log::Info("SDK>>>>播放全屏广告:" + name);
        Log::Info("SDK>>>>播放全屏广告:" + c.fullAds[i].adsServerId);
    }
}

void AdsManager::OnAdClick(RewardAdsType adsType, engine::Action rewardAction, engine::Action failAction,
                           AdEvent* adEvent) {
    const Ads& c = Config();
    std::string name = RewardAdsTypeName(adsType);
    if (!Configured(c.rewardAds, name)) return RunUnconfigured("rewarded", name, rewardAction);
    for (size_t i = 0; i < c.rewardAds.size() && i < RewardAds.size(); ++i) {
        if (c.rewardAds[i].adsName != name) continue;
        // Neither action is called here. Both go to the ad object, because the result is known
        // only once the ad has been played or has failed.
        RewardAds[i]->Load2ShowRewardAd(rewardAction, failAction, adEvent);
        Log::Info("SDK>>>>播放激励广告:" + c.rewardAds[i].adsServerId);
    }
}
