#include "economy/WZManage_61.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/App_61.h"
#include "app/LocalManage_61.h"
#include "economy/MyUIJson.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Random.h"
#include "engine/resources/StreamingAssets.h"
#include "sdk/FullAd.h"
#include "sdk/RewardAd.h"
#include "sdk/SdkAb.h"
#include "sdk/game/SDKManager.h"

namespace {

engine::DateTime Now() {
    engine::Engine* e = engine::Engine::Current();
    return e ? e->wallClock.Now() : engine::WallClock().Now();
}

double NowOADate() {
    return Now().ToOADate();
}

// Seconds of wall-clock time since an OLE date of the record. A stamp outside
// the range OLE dates can hold (a damaged record) counts from the OLE epoch
// instead of overflowing the millisecond conversion.
double SecondsSince(double oaDate) {
    if (!std::isfinite(oaDate) || oaDate < -657435.0 || oaDate > 2958466.0) oaDate = 0;
    return (Now() - engine::DateTime::FromOADate(oaDate)).TotalSeconds();
}

// Elapsed time as the timers count it: a stamp in the future (the clock was
// set back since) counts as no time passed, never as extra time left or a
// negative count.
double ElapsedSince(double oaDate) {
    return std::max(0.0, SecondsSince(oaDate));
}

// A stamp the clock has been set back behind moves to now, so its window or
// cool-down runs from the moment that was noticed instead of standing still
// until the clock catches up with the stamp.
void PullBackFutureStamp(double& oaDate) {
    if (SecondsSince(oaDate) < 0) oaDate = NowOADate();
}

// Two digits at least; the value is already clamped to what an int holds.
std::string Two(long long v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld", v);
    return buf;
}

// Whole part of a time in seconds, kept inside what the texts can show.
long long WholeSeconds(double t) {
    return static_cast<long long>(std::min(t, 9.0e15));
}

}  // namespace

// [SECTION] record access

GameData& WZManage_61::Data() {
    if (App_61::gameData) return *App_61::gameData;
    static GameData scratch;
    static bool logged = false;
    if (!logged) {
        logged = true;
        engine::Log::Error("WZManage_61: no player record in App_61 yet; the rules use a scratch record");
    }
    return scratch;
}

void WZManage_61::ResetForTests() {
    dicGradSkinMax.clear();
    dicGTypeSkin.clear();
    isForecOpen.reset();
    debugConfig = DebugConfig{};
    screens = WZScreenHooks{};
    trackSender = nullptr;
    listening = false;
}

// [SECTION] start and switch

std::string WZManage_61::ReadFromStreamAssets(const std::string& jsonFilePath) {
    return engine::StreamingAssets::ReadText(jsonFilePath);
}

std::string WZManage_61::GetFilePathOfStreamingAssetsPath(const std::string& filePath) {
    return engine::StreamingAssets::FullPath(filePath);
}

void WZManage_61::InitDebugConfig() {
    const char* name = "DebugConfig.json";
    debugConfig = DebugConfig::FromText(ReadFromStreamAssets(name), GetFilePathOfStreamingAssetsPath(name));
    LocalManage_61::DebugLogJson(debugConfig.ToJson());
}

void WZManage_61::Init() {
    // Rebuilt rather than appended to, so a second call cannot double the lists.
    dicGradSkinMax.clear();
    dicGTypeSkin.clear();
    for (size_t i = 0; i < std::min(arrGrad.size(), arrGradMax.size()); ++i)
        dicGradSkinMax.set(arrGrad[i], arrGradMax[i]);
    for (const auto& [title, item] : MyUIJson::config.SkinExchangeChild) {
        auto* list = dicGTypeSkin.get(item.type);
        if (!list) list = &dicGTypeSkin.set(item.type, {});
        list->push_back(item.title);
    }
}

bool WZManage_61::wzIsOpen() {
    // Without usable tables every reward screen would meet missing rows.
    if (!MyUIJson::isUsable) return false;
    if (isForecOpen) return *isForecOpen;
    if (SDKManager::IsFunOpen()) return true;
    return debugConfig.isWzForceOpen;
}

void WZManage_61::ListenerWzIsOpen() {
    // Registered once: a second registration would send the switch events twice.
    if (listening) return;
    listening = true;
    SdkAb::AddAbListener("eid", AbAction::Keyed(&listening, 1, [](bool) {
                             if (!Data().WZIsOpen && wzIsOpen()) {
                                 SendEventOnece("get_0");
                                 SendEventOnece2("user_change");
                             }
                             RefreshWZIsOpen();
                         }));
}

void WZManage_61::RefreshWZIsOpen() {
    if (wzIsOpen()) {
        if (screens.openTopBar) screens.openTopBar();
    } else {
        if (screens.closeGift) screens.closeGift();
        if (screens.closeTopBar) screens.closeTopBar();
    }
    CreatorInitSelect();
}

void WZManage_61::CreatorInitSelect() {
    auto& selected = Data().arrSelectSkinId;
    if (!selected.empty()) return;
    std::vector<const SkinExchange*> games;
    for (const auto& [id, game] : MyUIJson::config.SkinExchange) games.push_back(&game);
    std::stable_sort(games.begin(), games.end(),
                     [](const SkinExchange* a, const SkinExchange* b) { return a->priority < b->priority; });
    for (size_t i = 0; i < games.size() && i < 3; ++i) selected.push_back(games[i]->id);
    LocalManage_61::DebugLogJson(nlohmann::json(selected).dump());
}

// [SECTION] payouts and amounts

float WZManage_61::GetLastWaveDiamond() {
    return diamond_max - diamond_times * diamond_least;
}

float WZManage_61::GetLevelDiamond(bool isBox) {
    GameData& data = Data();
    if (data.isFistLevelDiamond) {
        data.isFistLevelDiamond = false;
        return 150;
    }
    if (data.zuanShi >= GetLastWaveDiamond()) {
        data.diamondBaoLiuCount = 3;
        return diamond_least;
    }
    float r = engine::Random::Global().Range(0.0f, diamond_float);
    float d = static_cast<float>((diamond_max - data.zuanShi) / static_cast<double>(r + diamond_base));
    if (isBox) d = 2 * d;
    if (data.zuanShi >= diamond_max2) d = 0.27f * d;
    if (d >= 30) d = 10 * std::floor(d / 10);
    return GetRound(d);
}

float WZManage_61::GetRound(float num) {
    GameData& data = Data();
    if (!std::isfinite(num)) {
        // Only a damaged balance gets here; paying nothing keeps it from spreading.
        engine::Log::Error("WZManage_61.GetRound: amount is not a number; pays 0");
        return 0;
    }
    if (num <= diamond_least) {
        data.diamondBaoLiuCount = 3;
        return 0.001f;
    }
    int a = 0;
    float scale = 1;
    while (scale * num < 1 && a < 9) {
        ++a;
        scale *= 10;
    }
    data.diamondBaoLiuCount = std::max(data.diamondBaoLiuCount, a);
    return std::floor(scale * num) / scale;
}

float WZManage_61::GetGiftDiamond() {
    GameData& data = Data();
    if (data.zuanShi >= giftShowMax) return 3 * GetLevelDiamond(false);
    float a = static_cast<float>((diamond_max - data.zuanShi) / 3);
    return a >= 30 ? 10 * std::floor(a / 10) : std::floor(a);
}

float WZManage_61::GetLevelCoin() {
    float coins = Data().jinBi;
    if (coins < jinBi_max2) return 10000;
    if (coins < jinBi_max) return 1000;
    return 0;
}

bool WZManage_61::GetDiamondMoreIsFree() {
    return Data().diamondMoreFreeCount < 3;
}

bool WZManage_61::GetGiftIsFree() {
    return Data().giftCount < 2;
}

int WZManage_61::GetAllAdCount() {
    return RewardAd::GetRewardAdTimes() + FullAd::GetFullAdTimes();
}

// [SECTION] texts

std::string WZManage_61::GetDiamondStr() {
    return GetDiamondStr(Data().zuanShi);
}

std::string WZManage_61::GetDiamondStr(double count) {
    // The format is a prefix of "#0.000000", so six decimals is the most it can
    // say; a damaged count outside 0 … 6 is held to that range.
    int decimals = std::clamp(Data().diamondBaoLiuCount, 0, 6);
    return engine::FixedText(count, decimals);
}

std::string WZManage_61::GetJinBiStr(float count) {
    if (!std::isfinite(count)) return "0";
    double whole = std::trunc(static_cast<double>(count));
    whole = std::clamp(whole, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX));
    return std::to_string(static_cast<int>(whole));
}

void WZManage_61::RefreshAllDiamondStr() {
    if (screens.refreshWithdrawBalances) screens.refreshWithdrawBalances();
    if (screens.refreshTopBarBalances) screens.refreshTopBarBalances();
}

std::string WZManage_61::ChangToTimeStr(float leftTime) {
    if (!(leftTime > 0)) return "00:00:00";
    long long whole = WholeSeconds(leftTime);
    long long h = whole / 3600;
    long long m = (whole / 60) % 60;
    long long s = std::max(0LL, static_cast<long long>(std::floor(std::fmod(leftTime, 60.0f))));
    return Two(h) + ":" + Two(m) + ":" + Two(s);
}

std::string WZManage_61::ChangToTimeStr2(float leftTime) {
    if (!(leftTime > 0)) return "00:00";
    long long m = WholeSeconds(leftTime) / 60;
    long long s = std::max(0LL, static_cast<long long>(std::floor(std::fmod(leftTime, 60.0f))));
    return Two(m) + ":" + Two(s);
}

std::string WZManage_61::GetLeftTimeStr(double start, float allTime) {
    return ChangToTimeStr(static_cast<float>(allTime - ElapsedSince(start)));
}

std::string WZManage_61::GetLeftTimeStr2(double start, float allTime) {
    return ChangToTimeStr2(static_cast<float>(allTime - ElapsedSince(start)));
}

bool WZManage_61::CheckOrderTimeOver(double start, float allTime) {
    return allTime - ElapsedSince(start) <= 0;
}

// [SECTION] skin pieces

std::string WZManage_61::GetSkinWeightKey() {
    const auto& keys = MyUIJson::config.SkinWeightKeyList;
    if (keys.empty()) return "";
    float ratio = static_cast<float>(Data().zuanShi / diamond_max);
    for (const auto& key : keys) {
        float lo = 0, hi = 0;
        if (UIConfigData::ParseRange(key, lo, hi) && lo <= ratio && ratio < hi) return key;
    }
    return keys.back();
}

std::vector<std::string> WZManage_61::GetArrSkinId() {
    std::vector<std::string> titles;
    std::string key = GetSkinWeightKey();
    SkinWeight* row = MyUIJson::config.SkinWeight.get(key);
    if (!row)
        engine::Log::Error("WZManage_61.GetArrSkinId: no SkinWeight row \"" + key + "\"; first items chosen");
    std::vector<int> none;
    const auto selected = Data().arrSelectSkinId;  // a copy: GetSkinIsMax may grow the record's maps
    for (size_t i = 0; i < selected.size(); ++i) {
        int game = selected[i];
        const auto* items = dicGTypeSkin.get(game);
        if (!items || items->empty()) {
            engine::Log::Error("WZManage_61.GetArrSkinId: game " + std::to_string(game) + " has no items");
            continue;
        }
        std::vector<int>& weights = !row     ? none
                                    : i == 0 ? row->arr_int
                                    : i == 1 ? row->arr2_int
                                             : row->arr3_int;
        // Weights beyond the game's item list stand for no item; they take no part.
        size_t n = std::min(weights.size(), items->size());
        for (size_t k = 0; k < n; ++k)
            if (GetSkinIsMax((*items)[k])) weights[k] = 0;
        int k = n == weights.size() ? GetWeightIndex(weights)
                                    : GetWeightIndex(std::vector<int>(weights.begin(), weights.begin() + n));
        titles.push_back((*items)[static_cast<size_t>(k) < items->size() ? k : 0]);
    }
    return titles;
}

int WZManage_61::GetWeightIndex(const std::vector<int>& weights) {
    long long sum = 0;
    for (int w : weights) sum += std::max(w, 0);
    if (sum <= 0) return 0;
    // t counts 1 … sum, so index i owns exactly weights[i] of the values: a
    // draw from 0 … sum − 1 would give index 0 one value more (even at weight
    // 0, bringing a finished item back as an empty card) and the last one less.
    long long t = engine::Random::Global().Range(0, static_cast<int>(std::min<long long>(sum, INT_MAX))) + 1;
    long long running = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0) continue;
        running += weights[i];
        if (running >= t) return static_cast<int>(i);
    }
    return 0;
}

int WZManage_61::GetWeightIndex(const std::vector<float>& weights) {
    float sum = 0;
    for (float w : weights) sum += std::max(w, 0.0f);
    float t = engine::Random::Global().Range(0.0f, sum);
    float running = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        // A weight of 0 is never drawn, also by a draw of exactly 0.
        if (!(weights[i] > 0)) continue;
        running += weights[i];
        if (running >= t) return static_cast<int>(i);
    }
    return 0;
}

float WZManage_61::GetProduceSkinCount(const SkinExchangeChild& data) {
    const SkinProductionWeight* pw = MyUIJson::config.SkinProductionWeight.get(data.grade);
    if (!pw) {
        engine::Log::Error("WZManage_61.GetProduceSkinCount: no production row for grade \"" + data.grade +
                           "\" of " + data.title + "; gives 0");
        return 0;
    }
    float c = Data().dicSkinCount[data.title].count;
    std::vector<float> bounds, weights, amounts;
    UIConfigData::ParseNumbers(pw->arrRang, bounds);
    size_t i = 0;
    bool found = false;
    for (size_t j = 0; j + 1 < bounds.size() && !found; ++j)
        if (c < bounds[j + 1]) i = j, found = true;
    if (i >= pw->arr_string.size() || !UIConfigData::ParseNumbers(pw->arr_string[i], weights) ||
        !UIConfigData::ParseNumbers(pw->arrProduce, amounts)) {
        engine::Log::Error("WZManage_61.GetProduceSkinCount: production row \"" + data.grade +
                           "\" has no usable weights for row " + std::to_string(i) + "; gives 0");
        return 0;
    }
    size_t k = static_cast<size_t>(GetWeightIndex(weights));
    if (k >= amounts.size()) {
        engine::Log::Error("WZManage_61.GetProduceSkinCount: production row \"" + data.grade +
                           "\" has no amount " + std::to_string(k) + "; gives 0");
        return 0;
    }
    float b = amounts[k];
    const float* full = dicGradSkinMax.get(data.grade);
    if (c + b >= (full ? *full : 0.0f)) return 0;
    return b;
}

void WZManage_61::AddSkinCount(const std::string& skinId, float count) {
    Data().dicSkinCount[skinId].count += count;
}

bool WZManage_61::GetSkinIsMax(const std::string& skID) {
    const SkinExchangeChild* item = MyUIJson::config.SkinExchangeChild.get(skID);
    if (!item) {
        engine::Log::Error("WZManage_61.GetSkinIsMax: no item \"" + skID + "\"");
        return false;
    }
    float count = Data().dicSkinCount[skID].count;
    const float* full = dicGradSkinMax.get(item->grade);
    return (full ? *full : 0.0f) - count <= skin_least;
}

float WZManage_61::GetSkinNeedCount(const SkinExchangeChild& data) {
    const float* full = dicGradSkinMax.get(data.grade);
    return full ? *full : 0.0f;
}

void WZManage_61::GetTest() {
    for (int pass = 0; pass < 10; ++pass)
        for (const auto& title : GetArrSkinId())
            if (const auto* item = MyUIJson::config.SkinExchangeChild.get(title))
                AddSkinCount(title, GetProduceSkinCount(*item));
}

double WZManage_61::GetSkinAdElapsed(const std::string& title) {
    double& stamp = Data().dicSkinCount[title].startTime;
    PullBackFutureStamp(stamp);
    return ElapsedSince(stamp);
}

bool WZManage_61::GetSkinAdIsReady(const std::string& title) {
    return Data().dicSkinCount[title].hasAdCount < skinAdCountOneDay && GetSkinAdElapsed(title) > skinAdCd;
}

void WZManage_61::OnSkinAdWatched(const std::string& title) {
    auto& entry = Data().dicSkinCount[title];
    entry.hasAdCount += 1;
    entry.startTime = NowOADate();
}

// [SECTION] orders

float WZManage_61::GetQueueRat() {
    if (arrQueueRat.empty()) return 1;
    return arrQueueRat[engine::Random::Global().Range(0, static_cast<int>(arrQueueRat.size()))];
}

int WZManage_61::GetQueue(double start, float rat) {
    // A clock set back before the order turned green shows its first position
    // rather than one above it.
    double e = ElapsedSince(start);
    long long m = static_cast<long long>(e / 60);
    long long d = static_cast<long long>(e / 86400);
    const auto& table = MyUIJson::config.queue;
    auto figure = [&](long long day) {
        const ::queue* q = day <= INT_MAX ? table.get(static_cast<int>(day)) : nullptr;
        return q ? static_cast<int>(std::floor(q->queue1 * rat)) : 1;
    };
    int b = figure(d);
    int c = figure(d + 1);
    float f = static_cast<float>(m % 1440) / 1440.0f;
    return static_cast<int>(std::floor(b - f * (b - c) + 0.5f));
}

std::vector<OrderData>& WZManage_61::GetOrderList(int gameId) {
    return Data().dicGameOrderData[gameId];
}

bool WZManage_61::CanRedeemDiamond() {
    return Data().zuanShi >= diamond_max;
}

bool WZManage_61::CanRedeemLevel() {
    return !(diamond_maxLevel > static_cast<float>(Data().level + 1));
}

OrderData* WZManage_61::PlaceOrder(int gameId, bool isLevel) {
    GameData& data = Data();
    if (isLevel ? !CanRedeemLevel() : !CanRedeemDiamond()) {
        engine::Log::Error(std::string("WZManage_61.PlaceOrder: ") +
                           (isLevel ? "level not reached" : "not enough diamonds") + "; no order placed");
        return nullptr;
    }
    if (isLevel) {
        data.tiXianLevel += diamond_maxLevel;
    } else {
        data.zuanShi -= diamond_max;
        data.diamondBaoLiuCount = 0;
    }
    RefreshAllDiamondStr();
    OrderData order;
    order.startTime = NowOADate();
    order.state = OrderEnum::red;
    order.hasAdCount = GetAllAdCount();
    order.isLevel = isLevel;
    order.hasTime = 0;
    auto& list = GetOrderList(gameId);
    list.push_back(order);
    return &list.back();
}

bool WZManage_61::CheckOrder(OrderData& order) {
    if (order.state == OrderEnum::red) {
        PullBackFutureStamp(order.startTime);
        const int total = GetAllAdCount();
        if (total < order.hasAdCount) {
            // The host counts from less than when the order was placed (its
            // counters started over): the order counts from here instead of
            // waiting for the old figure to come round again.
            engine::Log::Warning("WZManage_61.CheckOrder: the host counts " + std::to_string(total) +
                                 " ads, fewer than the red order's start of " +
                                 std::to_string(order.hasAdCount) + "; it counts from " +
                                 std::to_string(total) + " now");
            order.hasAdCount = total;
        }
        if (total - order.hasAdCount >= redOredrNeedAd) {
            order.state = OrderEnum::yellow;
            order.hasAdCount = 0;
            order.startTime = NowOADate();
            order.hasTime = 0;
            return true;
        }
        if (CheckOrderTimeOver(order.startTime, redOrderTime)) {
            order.state = OrderEnum::gray;
            order.startTime = 0;
            order.hasAdCount = 0;
            order.hasTime = 0;
            return true;
        }
    } else if (order.state == OrderEnum::yellow && GetYellowOrderLeft(order) <= 0) {
        order.state = OrderEnum::green;
        order.hasAdCount = 0;
        order.startTime = NowOADate();
        order.queueRat = GetQueueRat();
        order.hasTime = 0;
        return true;
    }
    return false;
}

int WZManage_61::GetRedOrderProgress(const OrderData& order) {
    // A host whose counters started over shows no progress rather than a negative one.
    return std::max(0, GetAllAdCount() - order.hasAdCount);
}

float WZManage_61::GetYellowOrderLeft(const OrderData& order) {
    return static_cast<float>(yellowOrderTime - order.hasTime);
}

int WZManage_61::GetYellowOrderAdsLeft(const OrderData& order) {
    return yellowOredrMaxAd - order.hasAdCount;
}

void WZManage_61::OnYellowOrderAd(OrderData& order) {
    order.hasAdCount += 1;
    order.hasTime += yellowOrderSubTion;
}
