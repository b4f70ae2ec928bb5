/*
 * Runs one game's redeem page: the diamond and level packs, two coin exchanges and the list of
 * orders. Refresh binds the game and draws everything; afterwards a timer calls RefreshOrede each
 * second, which rebuilds the order rows from WZManage_61's list and also has orders checked
 * through CheckOrder. Rows come from four pools, one per order state, and dicObjOrderData links
 * each shown row to its order's index so that clicks find the order. Orders and balances live in
 * the shared game data and this page keeps no copy.
 */
#include "economy/screens/UIWithdrawChild_61.h"

#include <algorithm>

#include "economy/WZManage_61.h"
#include "economy/screens/ScreenKit.h"
#include "economy/screens/UIWithdraw_61.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/resources/TemplateContext.h"
#include "sdk/game/SDKManager.h"
#include "ui/UIEffect_61.h"
#include "ui/UIManager.h"

using engine::GameObject;
using engine::Transform;

namespace {

std::string Ratio(const std::string& a, const std::string& b) {
    return a + "/" + b;
}

UIWithdraw_61* OpenWithdraw() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->GetCom<UIWithdraw_61>(EUITYPE::UIWithdraw_61) : nullptr;
}

}  // namespace

void UIWithdrawChild_61::Refresh(const SkinExchange& game) {
    data = game;
    // Set before RefreshAll, because RefreshOrede returns at once while the page is unbound.
    bound = true;
    RefreshAll();
    ArmRefresh();
    for (auto& b : arrTestBtn) ScreenKit::SetActive(b.Get(), WZManage_61::debugConfig.isTestForceBtn);
}

// Keeps a single timer pending, however often Refresh and OnEnable ask for one. The timer redraws
// the orders; packs and balances wait for RefreshAll.
void UIWithdrawChild_61::ArmRefresh() {
    if (hasOpenDelay) return;
    hasOpenDelay = true;
    SetDelay(
        [this] {
            hasOpenDelay = false;
            ArmRefresh();
            RefreshOrede();
        },
        1);
}

void UIWithdrawChild_61::OnEnable() {
    BaseUI_61::OnEnable();
    if (bound) ArmRefresh();
}

void UIWithdrawChild_61::OnDisable() {
    // Deactivation drops the timed routine; the next activation arms a new one.
    hasOpenDelay = false;
    BaseUI_61::OnDisable();
}

void UIWithdrawChild_61::RefreshAll() {
    GameData& d = WZManage_61::Data();
    const float need = WZManage_61::diamond_max;
    for (engine::Text* name : {gameName.Get(), gameName_LV.Get()}) ScreenKit::SetKey(name, data.CNName);
    for (engine::Image* big : {coinBig.Get(), coinBig_LV.Get()})
        ScreenKit::SetSprite(big, url + data.moneyImgBig, true);

    ScreenKit::SetText(changeCount.Get(), engine::DefaultText(data.duiRat));
    ScreenKit::SetText(needDiamond.Get(), engine::DefaultText(need));
    if (engine::Image* bar = progressImg.Get()) bar->SetFillAmount(static_cast<float>(d.zuanShi / need));
    ScreenKit::SetText(progressText.Get(), Ratio(WZManage_61::GetDiamondStr(), engine::DefaultText(need)));

    // The shown level is one above the stored one: a stored 11 with tiXianLevel 50 reads 12/50 and
    // sets the bar to 0.24.
    const int levelNumber = d.level + 1;
    ScreenKit::SetText(changeCount_LV.Get(), engine::DefaultText(2 * data.duiRat));
    ScreenKit::SetText(needDiamond_LV.Get(), engine::DefaultText(d.tiXianLevel));
    if (engine::Image* bar = progressImg_LV.Get())
        bar->SetFillAmount(d.tiXianLevel > 0 ? static_cast<float>(levelNumber) / d.tiXianLevel : 1.0f);
    ScreenKit::SetText(progressText_LV.Get(),
                       Ratio(engine::DefaultText(levelNumber), engine::DefaultText(d.tiXianLevel)));
    ScreenKit::SetActive(tiXianNode_LV.Get(), d.tiXianLevel == WZManage_61::diamond_maxLevel);

    const auto& gets = WZManage_61::coinChangeDiamondGet;
    const auto& costs = WZManage_61::coinChangeDiamondCost;
    // The figure goes in front of the translated word; the whole text is not a key.
    const std::string diamonds = ScreenKit::Tr("DIAMONDS");
    // Each entry is tested on its own, so a shorter settings list leaves the matching text as it
    // was.
    if (gets.size() > 0) ScreenKit::SetText(willGet.Get(), engine::DefaultText(gets[0]) + " " + diamonds);
    if (costs.size() > 0) ScreenKit::SetText(costCoin.Get(), engine::DefaultText(costs[0]));
    if (gets.size() > 1) ScreenKit::SetText(willGet2.Get(), engine::DefaultText(gets[1]) + " " + diamonds);
    if (costs.size() > 1) ScreenKit::SetText(costCoin2.Get(), engine::DefaultText(costs[1]));
    RefreshOrede();
}

// Hands out a hidden row of the pool for this state and makes a copy when all are in use. A row
// counts as free while inactive, so the caller must activate it before asking for the next one, or
// the same row comes back.
GameObject* UIWithdrawChild_61::TakeRow(OrderEnum state) {
    // The state is used as an index into the pools and rowTemplates, which share one order: red,
    // yellow, green, gray. The clamp keeps an unknown value inside them; a 7 is treated as gray.
    int s = std::clamp(static_cast<int>(state), 0, 3);
    std::vector<engine::Ref<GameObject>>* pools[] = {&arrRed, &arrYellow, &arrGreen, &arrGray};
    auto& pool = *pools[s];
    for (auto& r : pool)
        if (GameObject* row = r.Get(); row && !row->activeSelf()) return row;
    std::string name = !pool.empty() && pool.front() ? pool.front()->name : "Row";
    GameObject* row = ScreenKit::MakeCopy(rowTemplates[s], content.Get(), name);
    if (row) pool.push_back(row);
    return row;
}

void UIWithdrawChild_61::RefreshOrede() {
    if (!bound) return;
    // Hiding comes first because TakeRow reuses inactive rows. Without it each tick would add a
    // fresh copy per order.
    for (auto* pool : {&arrRed, &arrYellow, &arrGreen, &arrGray})
        for (auto& r : *pool) ScreenKit::SetActive(r.Get(), false);
    dicObjOrderData.clear();
    auto& orders = WZManage_61::GetOrderList(data.id);
    for (size_t i = 0; i < orders.size(); ++i) {
        GameObject* row = TakeRow(orders[i].state);
        if (!row) continue;
        // Each row is put above the ones before it, so orders 0, 1, 2 read 2, 1, 0 from the top
        // and the last in the list leads.
        row->transform()->SetAsFirstSibling();
        row->SetActive(true);
        dicObjOrderData.emplace_back(row, i);
        FillRow(row, orders[i]);
    }
    // A new player's list would otherwise end in a bare heading.
    if (engine::Text* empty = emptyOrders.Get()) {
        empty->gameObject->SetActive(orders.empty());
        if (orders.empty()) ScreenKit::SetText(empty, ScreenKit::Tr(kNoOrders));
    }
}

// Fills a row's parts by child name and, for red and yellow orders, also calls CheckOrder, which
// can change the order. That makes the redraw part of the order logic: while no page draws them,
// these checks do not run from here.
void UIWithdrawChild_61::FillRow(GameObject* row, OrderData& order) {
    using ScreenKit::Child;
    using ScreenKit::ChildComponent;
    Transform* t = row->transform();
    ScreenKit::SetSprite(ChildComponent<engine::Image>(t, "gameImg"), tiXianUrl + data.tiXianIcon, true);
    ScreenKit::SetText(ScreenKit::LabelIn(Child(t, "money")),
                       engine::DefaultText(order.isLevel ? 2 * data.duiRat : data.duiRat));
    ScreenKit::SetSprite(ChildComponent<engine::Image>(t, "money/Image (1)"), url + data.moneyImgS, true);
    for (const char* name : kDebugButtons)
        ScreenKit::SetActive(Child(t, name), WZManage_61::debugConfig.isTestForceBtn);

    switch (order.state) {
        case OrderEnum::red: {
            ScreenKit::SetText(ChildComponent<engine::Text>(t, "time/time"),
                               WZManage_61::GetLeftTimeStr(order.startTime, WZManage_61::redOrderTime));
            const int p = WZManage_61::GetRedOrderProgress(order);
            const int need = WZManage_61::redOredrNeedAd;
            if (auto* bar = ChildComponent<engine::Image>(t, "progress/Image"))
                bar->SetFillAmount(need > 0 ? static_cast<float>(p) / need : 1.0f);
            ScreenKit::SetText(ChildComponent<engine::Text>(t, "progress/Image/Text"),
                               Ratio(std::to_string(p), std::to_string(need)));
            // The row keeps its red look until the next redraw.
            WZManage_61::CheckOrder(order);
            WZManage_61::SendEventOnece("gb08_cash12");
            break;
        }
        case OrderEnum::yellow: {
            const float left = WZManage_61::GetYellowOrderLeft(order);
            ScreenKit::SetText(ChildComponent<engine::Text>(t, "time/time"),
                               WZManage_61::ChangToTimeStr(left));
            GameObject* btn = Child(t, "btnAdSub");
            const int max = WZManage_61::yellowOredrMaxAd;
            // Counts down the ads that remain, held at zero so that a count past the limit does
            // not show as negative.
            ScreenKit::SetText(ScreenKit::LabelIn(btn),
                               Ratio(std::to_string(std::max(0, WZManage_61::GetYellowOrderAdsLeft(order))),
                                     std::to_string(max)));
            if (btn) SetState(btn->transform(), order.hasAdCount >= max, false);
            // A red order is checked on each redraw, a yellow one when no time is left.
            if (left <= 0) WZManage_61::CheckOrder(order);
            WZManage_61::SendEventOnece("gb08_cash13");
            // This runs each second for each yellow row, so the flag on the list screen limits the
            // ad report to the first one.
            if (UIWithdraw_61* list = OpenWithdraw(); list && !list->hasQingQiuAd) {
                list->hasQingQiuAd = true;
                SDKManager::OnUIShow(RewardAdsType::reduceTime);
            }
            break;
        }
        case OrderEnum::green:
            // The 9980 is the figure in the queue text that the computed queue position replaces.
            ScreenKit::SetText(
                ChildComponent<engine::Text>(t, "queue"),
                ScreenKit::TrReplace(kQueueText, "9980",
                                     std::to_string(WZManage_61::GetQueue(order.startTime, order.queueRat))));
            WZManage_61::SendEventOnece("gb08_cash14");
            break;
        case OrderEnum::gray:
            break;
    }
}

// Climbs from the pressed object through its parents until it meets a shown row, so a button deep
// inside a row works as well as the row itself. It stops at this page's own object; on false,
// index is left untouched.
bool UIWithdrawChild_61::RowIndex(GameObject* rowOrButton, size_t& index) const {
    for (GameObject* g = rowOrButton; g && g != gameObject; g = g->Parent())
        for (auto& [row, i] : dicObjOrderData)
            if (row.Get() == g) {
                index = i;
                return true;
            }
    return false;
}

// Points into the stored list, so changes made through it alter the real order. Null when the
// object is in no row or the index has run past the list.
OrderData* UIWithdrawChild_61::OrderOfRow(GameObject* rowOrButton) {
    size_t i = 0;
    auto& orders = WZManage_61::GetOrderList(data.id);
    return RowIndex(rowOrButton, i) && i < orders.size() ? &orders[i] : nullptr;
}

void UIWithdrawChild_61::MyClick(const std::string& btnTag, GameObject* obj) {
    GameData& d = WZManage_61::Data();
    UIManager* ui = UIManager::Instance();
    if (btnTag == "btnChange") {
        if (d.zuanShi < WZManage_61::diamond_max) {
            ScreenKit::ShowTip("Not enough diamonds to redeem this pack, please check your balance.");
            // In the c_redeem events the first number is the offer (1 diamond pack, 2 first coin
            // exchange, 3 level pack) and the second is 1 when the player falls short of it, 2
            // when it goes ahead.
            WZManage_61::SendEvent("c_redeem", 1.0f, 1.0f);
        } else {
            // Nothing is deducted here; the game and the level flag travel through the ID screen
            // to the order pop-up, which places the order.
            if (ui) ui->OpenUI(EUITYPE::UIEnterID_61, engine::Params::Of(data, false));
            WZManage_61::SendEvent("c_redeem", 1.0f, 2.0f);
        }
    } else if (btnTag == "btnChangeLV") {
        if (!WZManage_61::CanRedeemLevel()) {
            ScreenKit::ShowTipText(ScreenKit::TrReplace("You need to complete Lv.300", "300",
                                                        engine::DefaultText(WZManage_61::diamond_maxLevel)));
            WZManage_61::SendEvent("c_redeem", 3.0f, 1.0f);
        } else {
            if (ui) ui->OpenUI(EUITYPE::UIEnterID_61, engine::Params::Of(data, true));
            WZManage_61::SendEvent("c_redeem", 3.0f, 2.0f);
        }
    } else if (btnTag == "btnChangeCoin1") {
        ExchangeCoins(0, obj);
    } else if (btnTag == "btnChangeCoin2") {
        ExchangeCoins(1, obj);
    } else if (btnTag == "btnAdSub") {
        WatchReduceTimeAd(obj);
    } else if (btnTag == "addRedTime" || btnTag == "addYellowTime" || btnTag == "addGreenTime" ||
               btnTag == "addRedAdCount") {
        if (OrderData* order = OrderOfRow(obj)) {
            // startTime is in days and hasTime in seconds: five hours are 18000 / 86400, about
            // 0.208, for a red order but a plain 18000 for a yellow one.
            if (btnTag == "addGreenTime")
                order->startTime -= 10;  // ten days, in OLE date units
            else if (btnTag == "addRedAdCount")
                order->hasAdCount -= 5;
            else if (btnTag == "addRedTime")
                // A red order's window is wall-clock time from its start (it
                // never reads hasTime): five hours of it pass at once.
                order->startTime -= 18000.0 / 86400.0;
            else
                order->hasTime += 18000;
        }
        RefreshOrede();
    } else {
        BaseUI_61::MyClick(btnTag, obj);
    }
}

void UIWithdrawChild_61::ExchangeCoins(int which, GameObject* button) {
    const auto& costs = WZManage_61::coinChangeDiamondCost;
    const auto& gets = WZManage_61::coinChangeDiamondGet;
    if (which >= static_cast<int>(costs.size()) || which >= static_cast<int>(gets.size())) return;
    GameData& d = WZManage_61::Data();
    if (d.jinBi < costs[which]) {
        ScreenKit::ShowTip("Not enough coins to exchange the diamonds.");
        if (which == 0) WZManage_61::SendEvent("c_redeem", 2.0f, 1.0f);
        return;
    }
    // The diamonds are credited by the flight; without one the coins stay where they are.
    UIEffect_61* fx = ScreenKit::Effect("the coin exchange");
    // Checked before the coins are taken, as nothing below gives them back.
    if (!fx || !UIEffect_61::FindZuanShiTarget()) {
        engine::Log::Error("UIWithdrawChild_61: no diamond flight possible; the coins are not exchanged");
        return;
    }
    // Taken before the redraws, so the coin figure on the list screen shows the new balance. The
    // diamonds are not added here: they arrive through the flight started below.
    d.jinBi -= costs[which];
    RefreshAll();
    if (UIWithdraw_61* list = OpenWithdraw())
        ScreenKit::SetText(list->jinBi.Get(), WZManage_61::GetJinBiStr(d.jinBi));
    engine::Vector3 from =
        button ? button->transform()->TransformPoint({0, 70, 0}) : gameObject->transform()->position();
    fx->AddZuanShiEffect(from, gets[which]);
    if (which == 0) WZManage_61::SendEvent("c_redeem", 2.0f, 2.0f);
}

void UIWithdrawChild_61::WatchReduceTimeAd(GameObject* button) {
    size_t index = 0;
    if (!RowIndex(button, index)) {
        engine::Log::Error("UIWithdrawChild_61: btnAdSub outside an order row");
        return;
    }
    OrderData* order = OrderOfRow(button);
    if (!order || order->state != OrderEnum::yellow || order->hasAdCount >= WZManage_61::yellowOredrMaxAd)
        return;
    engine::Ref<UIWithdrawChild_61> self(this);
    // The callback keeps the game id and the index, not the order pointer, because the list can
    // change while the ad plays.
    const int gameId = data.id;
    SDKManager::OnAdClick(RewardAdsType::reduceTime, [self, gameId, index] {
        // The reward counts even when the page has been closed meanwhile.
        auto& orders = WZManage_61::GetOrderList(gameId);
        // The order may have left the yellow state meanwhile, for example through the timer's
        // check, so range and state are tested again.
        if (index < orders.size() && orders[index].state == OrderEnum::yellow)
            WZManage_61::OnYellowOrderAd(orders[index]);
        if (UIWithdrawChild_61* page = self.Get()) page->RefreshOrede();
        // Reported again after the callback, since the flag used in FillRow stays set and would
        // hold it back.
        SDKManager::OnUIShow(RewardAdsType::reduceTime);
    });
}

void UIWithdrawChild_61::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    BaseUI_61::Deserialize(fields, ctx);
    const char* pools[] = {"arrRed", "arrYellow", "arrGreen", "arrGray"};
    const char* templates[] = {"redRowTemplate", "yellowRowTemplate", "greenRowTemplate", "grayRowTemplate"};
    std::vector<engine::Ref<GameObject>>* lists[] = {&arrRed, &arrYellow, &arrGreen, &arrGray};
    // Each pool is emptied and then starts with the row named in the template, whose name later
    // copies take. The three arrays above must keep the same order as the pools in TakeRow.
    for (int i = 0; i < 4; ++i) {
        lists[i]->clear();
        if (GameObject* first = ctx.ResolveObject(fields, pools[i])) lists[i]->push_back(first);
        rowTemplates[i] = ctx.String(fields, templates[i], rowTemplates[i]);
    }
    content = ctx.ResolveComponent<Transform>(fields, "content");
    scrollContent = ctx.ResolveComponent<Transform>(fields, "scrollContent");
    emptyOrders = ctx.ResolveComponent<engine::Text>(fields, "emptyOrders");
    gameName = ctx.ResolveComponent<engine::Text>(fields, "gameName");
    coinBig = ctx.ResolveComponent<engine::Image>(fields, "coinBig");
    changeCount = ctx.ResolveComponent<engine::Text>(fields, "changeCount");
    needDiamond = ctx.ResolveComponent<engine::Text>(fields, "needDiamond");
    progressImg = ctx.ResolveComponent<engine::Image>(fields, "progressImg");
    progressText = ctx.ResolveComponent<engine::Text>(fields, "progressText");
    gameName_LV = ctx.ResolveComponent<engine::Text>(fields, "gameName_LV");
    coinBig_LV = ctx.ResolveComponent<engine::Image>(fields, "coinBig_LV");
    changeCount_LV = ctx.ResolveComponent<engine::Text>(fields, "changeCount_LV");
    needDiamond_LV = ctx.ResolveComponent<engine::Text>(fields, "needDiamond_LV");
    progressImg_LV = ctx.ResolveComponent<engine::Image>(fields, "progressImg_LV");
    progressText_LV = ctx.ResolveComponent<engine::Text>(fields, "progressText_LV");
    tiXianNode_LV = ctx.ResolveObject(fields, "tiXianNode_LV");
    willGet = ctx.ResolveComponent<engine::Text>(fields, "willGet");
    costCoin = ctx.ResolveComponent<engine::Text>(fields, "costCoin");
    willGet2 = ctx.ResolveComponent<engine::Text>(fields, "willGet2");
    costCoin2 = ctx.ResolveComponent<engine::Text>(fields, "costCoin2");
    arrTestBtn.clear();
    if (fields.contains("arrTestBtn") && fields["arrTestBtn"].is_array())
        for (size_t i = 0; i < fields["arrTestBtn"].size(); ++i) {
            // ResolveObject looks a field up by name, so each array entry is wrapped in a small
            // object under a made-up name such as arrTestBtn/0. Entries that resolve to nothing
            // are left out.
            std::string item = "arrTestBtn/" + std::to_string(i);
            nlohmann::json one = {{item, fields["arrTestBtn"][i]}};
            if (GameObject* g = ctx.ResolveObject(one, item)) arrTestBtn.push_back(g);
        }
}
