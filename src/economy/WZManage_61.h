#pragma once
// The reward economy's rules, class-wide: the settings block, every payout,
// the amount and time texts, the weighted chest-item draw, piece production,
// order states with their timers and queue position, the reward-feature
// switch, and (WZManage_61Tracking.cpp) the tracking helpers and level hooks.
//
// It keeps no player state: balances, counters and orders live in the record
// App_61::gameData; the tables come from MyUIJson::config.
//
//   float d = WZManage_61::GetLevelDiamond(false);        // a won level's diamonds
//   label = "+" + WZManage_61::GetDiamondStr(double(d));  // shown with the current decimals
//   WZManage_61::CheckOrder(order);                       // apply red/yellow transitions
//   label = WZManage_61::GetLeftTimeStr(order.startTime, WZManage_61::redOrderTime);

#include <optional>
#include <string>
#include <vector>

#include "app/GameData.h"
#include "app/RewardSwitch.h"
#include "economy/ConfigMap.h"
#include "economy/DebugConfig.h"
#include "economy/UIConfigData.h"
#include "economy/WZScreenHooks.h"
#include "engine/core/Callback.h"
#include "sdk/Track.h"

class WZManage_61 {
public:
    // [SECTION] settings
    static inline float diamond_maxLevel = 300;  // level a level redeem asks for; tiXianLevel step
    static inline float diamond_max = 10000;     // price of a diamond redeem; ceiling of level payouts
    static inline float diamond_max2 = 9999;     // from this balance on, payouts × 0.27
    // Coin balance from which a chest pays no coins: the first exchange's
    // price, so chest coins alone reach it (1199000, 1000 short of the price,
    // left every balance below it for good).
    static inline float jinBi_max = 1200000;
    static inline float jinBi_max2 = 1000000;  // below it a chest pays 10000 coins, else 1000
    static inline std::vector<float> coinChangeDiamondCost = {1200000, 2000000};  // coins per exchange
    static inline std::vector<float> coinChangeDiamondGet = {5, 10};              // diamonds per exchange
    static inline float diamond_liBao = 2000;                                     // welcome pack
    static inline float diamond_base = 15;       // fixed part of the payout divisor
    static inline float diamond_float = 10;      // random part of the payout divisor, uniform 0 … 10
    static inline float diamond_least = 0.001f;  // smallest payout
    static inline float diamond_times = 50;      // smallest payouts kept for the last wave
    static inline std::vector<std::string> arrGrad = {"S", "A", "B"};
    static inline std::vector<float> arrGradMax = {100, 75, 50};  // pieces completing each grade
    static inline float skin_least = 0.1f;                        // complete when at most this is missing
    static inline float skinAdCountOneDay = 5;                    // piece ads per item per day
    static inline float skinAdCd = 300;                           // seconds between two piece ads of an item
    static inline float yellowOrderSubTion = 3600;                // seconds one ad takes off a yellow order
    static inline int yellowOredrMaxAd = 20;                      // ads a yellow order takes per day
    static inline float yellowOrderTime = 86400;                  // app-time seconds of a yellow order
    static inline int redOredrNeedAd = 50;                        // ads a red order needs
    static inline float redOrderTime = 86400;                     // wall-clock seconds a red order may take
    static inline std::vector<float> arrQueueRat = {1, 0.8f, 0.6f, 0.4f, 0.3f};
    static inline float giftShowMax = 9800;  // from this balance the gift pays three level payouts
    static inline int giftDirection = 3;     // not read by any rule
    static inline int giftStartLevel = 0;    // not read by any rule

    static inline ConfigMap<std::string, float> dicGradSkinMax;           // grade → full count
    static inline ConfigMap<int, std::vector<std::string>> dicGTypeSkin;  // game id → item titles
    // Set only by the debug panel (and the level tools); the level flow's
    // LevelHooks::isForecOpen is the same value.
    static inline std::optional<bool>& isForecOpen = RewardSwitch::forced;
    static inline DebugConfig debugConfig;
    static inline WZScreenHooks screens;

    // [SECTION] start and switch
    static void InitDebugConfig();
    static void Init();
    // On when forced by the debug panel, else when the SDK's game-feature
    // switch is on, else the debug config's force switch; always off for a run
    // whose configuration document is unusable.
    static bool wzIsOpen();
    static void ListenerWzIsOpen();
    static void RefreshWZIsOpen();
    static void CreatorInitSelect();

    // [SECTION] payouts and amounts
    static float GetLevelDiamond(bool isBox);
    static float GetRound(float num);
    static float GetLastWaveDiamond();
    static float GetGiftDiamond();
    static float GetLevelCoin();
    static float GetLiBaoDiamond() { return diamond_liBao; }
    static float GetTiXianNeed() { return diamond_max; }
    static bool GetDiamondMoreIsFree();
    static bool GetGiftIsFree();
    // Rewarded plus full-screen ads the host has shown so far.
    static int GetAllAdCount();

    // [SECTION] texts
    static std::string GetDiamondStr();
    static std::string GetDiamondStr(double count);
    static std::string GetJinBiStr(float count);
    static void RefreshAllDiamondStr();
    static std::string ChangToTimeStr(float leftTime);   // hh:mm:ss, hours unbounded
    static std::string ChangToTimeStr2(float leftTime);  // mm:ss, minutes unbounded
    static std::string GetLeftTimeStr(double start, float allTime);
    static std::string GetLeftTimeStr2(double start, float allTime);
    static bool CheckOrderTimeOver(double start, float allTime);

    // [SECTION] skin pieces
    static std::string GetSkinWeightKey();
    static std::vector<std::string> GetArrSkinId();
    static int GetWeightIndex(const std::vector<int>& weights);
    static int GetWeightIndex(const std::vector<float>& weights);
    static float GetProduceSkinCount(const SkinExchangeChild& data);
    static void AddSkinCount(const std::string& skinId, float count);
    static bool GetSkinIsMax(const std::string& skID);
    static float GetSkinNeedCount(const SkinExchangeChild& data);
    static void GetTest();
    // Piece ads of an item: fewer than 5 today and more than 300 s since the last.
    static double GetSkinAdElapsed(const std::string& title);
    static bool GetSkinAdIsReady(const std::string& title);
    static void OnSkinAdWatched(const std::string& title);

    // [SECTION] orders
    static float GetQueueRat();
    static int GetQueue(double start, float rat);
    // The game's order list, made when missing (it is missing until the
    // game's page has been shown once).
    static std::vector<OrderData>& GetOrderList(int gameId);
    static bool CanRedeemDiamond();  // balance reaches diamond_max
    static bool CanRedeemLevel();    // level number reaches diamond_maxLevel
    // Pays (diamonds or levels), refreshes the balances and appends a new red
    // order. nullptr (nothing paid) when the balance or level does not reach it.
    static OrderData* PlaceOrder(int gameId, bool isLevel);
    // The red and yellow transitions; true when the state changed.
    static bool CheckOrder(OrderData& order);
    static int GetRedOrderProgress(const OrderData& order);   // ads since placing
    static float GetYellowOrderLeft(const OrderData& order);  // app-time seconds left
    static int GetYellowOrderAdsLeft(const OrderData& order);
    // A watched reduce-time ad: one ad more, an hour less.
    static void OnYellowOrderAd(OrderData& order);

    static std::string ReadFromStreamAssets(const std::string& jsonFilePath);
    static std::string GetFilePathOfStreamingAssetsPath(const std::string& filePath);

    // [SECTION] tracking and level hooks (WZManage_61Tracking.cpp)
    static void SendEvent(const std::string& name, const SdkValue& value1 = {}, const SdkValue& value2 = {},
                          const TrackParams& param = {});
    static void SendEvent(const std::string& name, float value1, const SdkValue& value2 = {},
                          const TrackParams& param = {});
    static void SendEvent(const std::string& name, float value1, float value2, const TrackParams& param = {});
    static void SendEventOnece(const std::string& name);
    static void SendEventOnece2(const std::string& name);
    static void OnGetDiamond();
    static bool GetIsFiveStar();
    static void OnGameStar();
    static void OnGameOver(engine::Action closeCb, bool isShowBonus);
    // Whether the won level ends with the chest: every third level number.
    static bool IsShowBonus(int level) { return (level + 1) % 3 == 0; }
    // The order events of a confirmed order (gb12_lvcash, gb08_cash11, gb10_cash21).
    static void SendOrderPlacedEvent(bool isLevel);

    // Where the tracking goes; SDKManager::Track512Commit unless replaced.
    using TrackSender = void (*)(const std::string&, const SdkValue&, const SdkValue&, const TrackParams&);
    static inline TrackSender trackSender = nullptr;

    // The player's record (a scratch record, with one logged error, while the
    // registry holds none, so a rule called before boot cannot crash).
    static GameData& Data();
    // Clears the class-wide state derived at start (tests and a re-boot).
    static void ResetForTests();

private:
    static inline bool listening = false;
};
