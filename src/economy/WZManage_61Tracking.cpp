// The economy's tracking helpers, the once-only events, the diamond-credit
// bands, the rating decision and the two level hooks of WZManage_61.

#include <algorithm>

#include "economy/WZManage_61.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "sdk/SdkAb.h"
#include "sdk/game/SDKManager.h"

namespace {

// Exact-name lookup in the record's list of sent events, which both blocks repeats and lets later
// events depend on earlier ones.
bool Sent(const GameData& data, const std::string& name) {
    return std::find(data.hasSendEvent.begin(), data.hasSendEvent.end(), name) != data.hasSendEvent.end();
}

}  // namespace

// [SECTION] sending

void WZManage_61::SendEvent(const std::string& name, const SdkValue& value1, const SdkValue& value2,
                            const TrackParams& param) {
    // The two float overloads end up here as well, so a replaced trackSender receives every event
    // sent through SendEvent.
    if (trackSender)
        trackSender(name, value1, value2, param);
    else
        SDKManager::Track512Commit(name, value1, value2, param);
}

void WZManage_61::SendEvent(const std::string& name, float value1, const SdkValue& value2,
                            const TrackParams& param) {
    // The SdkValue wrapper selects the base overload; passing the float on would call this
    // overload again.
    SendEvent(name, SdkValue(engine::DefaultText(value1)), value2, param);
}

void WZManage_61::SendEvent(const std::string& name, float value1, float value2, const TrackParams& param) {
    SendEvent(name, SdkValue(engine::DefaultText(value1)), SdkValue(engine::DefaultText(value2)), param);
}

void WZManage_61::SendEventOnece(const std::string& name) {
    GameData& data = Data();
    // A name refused by the condition below is not recorded, so it can still go out on a later
    // call, once gb02_aduser is in the list.
    if (Sent(data, name)) return;
    // Apart from the two audience events, these count only players who have
    // had the reward features from their first start.
    if (name == "gb01_alluser" || name == "gb02_aduser" || Sent(data, "gb02_aduser")) {
        // Recorded before sending, so a nested call with the same name returns early.
        data.hasSendEvent.push_back(name);
        SendEvent(name);
    }
}

// Shares the sent list with SendEventOnece but skips its gb02_aduser condition, so these events
// also go out for players that one refuses.
void WZManage_61::SendEventOnece2(const std::string& name) {
    GameData& data = Data();
    if (Sent(data, name)) return;
    engine::Log::Warning(name);
    data.hasSendEvent.push_back(name);
    SendEvent(name);
}

void WZManage_61::SendOrderPlacedEvent(bool isLevel) {
    // The sent list tells the first diamond order from the second: once gb08_cash11 is recorded
    // the next order sends gb10_cash21, and further ones send nothing.
    if (isLevel)
        SendEventOnece("gb12_lvcash");
    else
        SendEventOnece(Sent(Data(), "gb08_cash11") ? "gb10_cash21" : "gb08_cash11");
}

// [SECTION] diamond credit

void WZManage_61::OnGetDiamond() {
    GameData& data = Data();
    SendEvent("get_diamond", data.allZuanShi);
    SendEventOnece(Sent(data, "gb04_get1") ? "gb05_get2" : "gb04_get1");
    // This compares the current balance zuanShi, while the progress below uses the running total
    // allZuanShi.
    if (data.zuanShi >= GetLastWaveDiamond()) SendEventOnece("gb06_getlast");
    float a = data.allZuanShi / diamond_max;
    engine::Log::Info("钻石进度:" + engine::DefaultText(a) +
                      "---累计钻石:" + engine::DefaultText(data.allZuanShi));
    // Only the highest step reached is sent: a total of 25000 against a diamond_max of 10000 gives
    // 2.5 and sends gb09_get200 alone.
    if (a >= 3)
        SendEventOnece("gb11_get300");
    else if (a >= 2)
        SendEventOnece("gb09_get200");
    else if (a >= 1)
        SendEventOnece("gb07_get100");
    static const std::pair<float, const char*> bands[] = {
        {0.5f, "get_50"},     {0.6f, "get_60"},  {0.7f, "get_70"},  {0.8f, "get_80"},
        {0.9f, "get_90"},     {0.95f, "get_95"}, {0.98f, "get_98"}, {0.99f, "get_99"},
        {0.999f, "get_99.9"}, {1.0f, "get_100"}, {2.0f, "get_200"}, {3.0f, "get_300"}};
    // Unlike the chain above, this sends every band reached and not yet sent: 0.96 covers get_50
    // up to get_95.
    for (auto [threshold, name] : bands)
        if (a >= threshold) SendEventOnece2(name);
}

// [SECTION] rating

bool WZManage_61::GetIsFiveStar() {
    bool on = SdkAb::IsRateOpen() || debugConfig.isRateForceOpen;
    engine::Log::Warning(std::string("IsRateOpen: ") + engine::BoolText(on));
    const GameData& data = Data();
    if (!on || data.hasFiveStar) return false;
    // Levels are stored from zero, so these are 6, 15 and 24 in the level + 1 count that the
    // tracking sends.
    return data.level == 5 || data.level == 14 || data.level == 23;
}

// [SECTION] level hooks

void WZManage_61::OnGameStar() {
    SendEvent("game_start", static_cast<float>(Data().level) + 1);
    if (screens.onLevelStartScreens) screens.onLevelStartScreens();
}

void WZManage_61::OnGameOver(engine::Action closeCb, bool isShowBonus) {
    // Sent before the level is raised, so game_success carries the same number as the level's
    // game_start.
    SendEvent("game_success", static_cast<float>(Data().level) + 1);
    if (screens.closeSkip) screens.closeSkip();
    if (wzIsOpen() && screens.openLuckyDraw) {
        // The lucky draw raises the level, then runs this: every third level
        // goes through the chest screen before the level flow continues.
        engine::Action continuation = [closeCb, isShowBonus]() {
            // The steps are built from the end backwards: closeCb comes last, the chest screen
            // goes before it when due, and the top bar's step runs ahead of both. A false result
            // means the hook left the step alone, so it is run here.
            engine::Action step = closeCb;
            if (isShowBonus && screens.openBonus) step = [closeCb]() { screens.openBonus(closeCb); };
            if (!screens.boxProgressAnction || !screens.boxProgressAnction(step)) step();
        };
        screens.openLuckyDraw(continuation);
        // Leaving here keeps the level from being raised a second time below and closeCb from
        // running before the draw is done.
        return;
    }
    if (wzIsOpen())
        engine::Log::Warning("WZManage_61.OnGameOver: no lucky-draw screen; the level just advances");
    else
        SDKManager::OnAdClick(FullAdsType::noGetBox);
    // At kMaxLevel the number stays put, but closeCb still runs and the flow goes on.
    if (Data().level < GameData::kMaxLevel) Data().level += 1;
    closeCb();
}
