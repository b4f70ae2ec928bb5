/*
 * Sends reward icons to the open effect layer, or settles the reward on the spot when the layer or
 * its target is absent. Diamonds and Coins then write the amount into GameData themselves, while
 * Cards only hides the cards. On either road the caller's callback is handed on or run, so a chain
 * of flights can go on.
 */
#include "economy/popups/PopupFlights.h"

#include "app/App_61.h"
#include "economy/WZManage_61.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "ui/UIEffect_61.h"
#include "ui/UIManager.h"

UIEffect_61* PopupFlights::Layer() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->GetCom<UIEffect_61>(EUITYPE::UIEffect_61) : nullptr;
}

void PopupFlights::Diamonds(engine::Vector3 fromWordP, float addCount, std::function<void()> cb,
                            bool isFast) {
    UIEffect_61* layer = Layer();
    // cb is moved only inside a branch that returns, so the fallback below still holds a usable
    // callback.
    if (layer && UIEffect_61::FindZuanShiTarget()) {
        layer->AddZuanShiEffect(fromWordP, addCount, std::move(cb), isFast);
        return;
    }
    engine::Log::Warning("PopupFlights: no diamond flight target; " + engine::DefaultText(addCount) +
                         " diamonds credited without a flight");
    GameData& data = WZManage_61::Data();
    data.zuanShi += addCount;
    data.allZuanShi += addCount;
    // The counters are raised first, so the hook and the text refresh work with the new balance.
    WZManage_61::OnGetDiamond();
    WZManage_61::RefreshAllDiamondStr();
    if (cb) cb();
}

void PopupFlights::Coins(engine::Vector3 fromWordP, float addCount, std::function<void()> cb, bool isFast) {
    // A chest with 0 coins ends here: no warning, no "get_coin" event, and the caller's next step
    // starts at once.
    if (addCount <= 0) {
        // What the effect layer does with nothing to pay, with or without a target.
        if (cb) cb();
        return;
    }
    UIEffect_61* layer = Layer();
    if (layer && UIEffect_61::FindJinBiTarget()) {
        layer->AddJinBiEffect(fromWordP, addCount, std::move(cb), isFast);
        return;
    }
    engine::Log::Warning("PopupFlights: no coin flight target; " + engine::DefaultText(addCount) +
                         " coins credited without a flight");
    GameData& data = WZManage_61::Data();
    data.jinBi += addCount;
    WZManage_61::SendEvent("get_coin", SdkValue(engine::DefaultText(data.jinBi)));
    if (cb) cb();
}

void PopupFlights::Cards(const std::vector<engine::Transform*>& arrCard, std::function<void()> cb) {
    UIEffect_61* layer = Layer();
    if (layer && UIEffect_61::FindCardTarget()) {
        layer->AddCardEffect(arrCard, std::move(cb));
        return;
    }
    // The pieces were credited when the reward opened; only the show is lost.
    engine::Log::Warning("PopupFlights: no card flight target; the cards just disappear");
    // No flight will take these cards off the screen, so they are switched off here; null entries
    // are skipped.
    for (engine::Transform* card : arrCard)
        if (card) card->gameObject->SetActive(false);
    if (cb) cb();
}
