#pragma once
// One game's page of the redeem list: the diamond redeem, the one-time level
// redeem, the two coin exchanges and the game's orders, newest on top. The
// orders are redrawn, and their state changes applied, once a second while the
// page is active and after every press.
//
// Order rows come from four pools, one per order state; the first entry of a
// pool is the row set in the page template, further rows are made from the
// pool's template. Row child paths: "time/time", "progress/Image",
// "progress/Image/Text", "btnAdSub" (its label the ads left), "queue",
// "gameImg", "money" (its label the pack size), "money/Image (1)", and the
// debug buttons "addRedTime", "addYellowTime", "addGreenTime", "addRedAdCount".

#include <string>
#include <utility>
#include <vector>

#include "app/GameData.h"
#include "economy/UIConfigData.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "ui/BaseUI_61.h"

class UIWithdrawChild_61 : public BaseUI_61 {
public:
    std::string url = "UIRes/WZRes/money/";
    std::string tiXianUrl = "UIRes/WZRes/tiXian/";
    SkinExchange data;
    bool hasOpenDelay = false;  // the one-second refresh is armed

    // Row pools by state (red, yellow, green, gray) and the templates of their rows.
    std::vector<engine::Ref<engine::GameObject>> arrRed, arrYellow, arrGreen, arrGray;
    std::string rowTemplates[4];
    // Each row in use and the index of its order in the game's list.
    std::vector<std::pair<engine::Ref<engine::GameObject>, size_t>> dicObjOrderData;
    engine::Ref<engine::Transform> content;        // parent of the order rows
    engine::Ref<engine::Transform> scrollContent;  // the rows of the page, the guide's targets
    engine::Ref<engine::Text> emptyOrders;         // shown while the game has no orders
    static constexpr const char* kNoOrders = "No orders yet";

    // Diamond redeem.
    engine::Ref<engine::Text> gameName, changeCount, needDiamond, progressText;
    engine::Ref<engine::Image> coinBig, progressImg;
    // Level redeem; tiXianNode_LV is the whole row, gone after the first level order.
    engine::Ref<engine::Text> gameName_LV, changeCount_LV, needDiamond_LV, progressText_LV;
    engine::Ref<engine::Image> coinBig_LV, progressImg_LV;
    engine::Ref<engine::GameObject> tiXianNode_LV;
    // Coin exchanges.
    engine::Ref<engine::Text> willGet, costCoin, willGet2, costCoin2;
    std::vector<engine::Ref<engine::GameObject>> arrTestBtn;

    // Binds the page to its game, draws it and arms the one-second refresh.
    void Refresh(const SkinExchange& game);
    void RefreshAll();
    void RefreshOrede();

    // The order shown by a row, or of the row above a pressed row button.
    OrderData* OrderOfRow(engine::GameObject* rowOrButton);

    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    void OnEnable() override;
    void OnDisable() override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

    static constexpr const char* kQueueText = "Your current queue position is:  <color=#00AB02>9980</color>";
    static constexpr const char* kDebugButtons[4] = {"addRedTime", "addYellowTime", "addGreenTime",
                                                     "addRedAdCount"};

private:
    void ArmRefresh();
    engine::GameObject* TakeRow(OrderEnum state);
    void FillRow(engine::GameObject* row, OrderData& order);
    bool RowIndex(engine::GameObject* rowOrButton, size_t& index) const;
    void ExchangeCoins(int which, engine::GameObject* button);
    void WatchReduceTimeAd(engine::GameObject* button);
    bool bound = false;
};
