#pragma once
// The redeem list: one tab and page (UIWithdrawChild_61) per chosen game, the
// coin and diamond balances, and the diamond target of reward flights while it
// is open. Opened from the top bar's balance buttons; pauses the game.
// Template fields on top of UIGameTabs_61:
//   "jinBi": "@Body/Top/Coin/jinBi", "zuanShi": "@Body/Top/Diamond/zuanShi", "topNode": "@Body/Top",
//   "guidTarget1": "@Body/Tabs", ..., "guidTarget5": "@Body/Top/btnBack"

#include "economy/screens/UIGameTabs_61.h"
#include "engine/canvas/Text.h"
#include "ui/IGuideTargets.h"
#include "ui/IUIFlyTargets.h"

class UIWithdraw_61 : public UIGameTabs_61, public IUIFlyTargets, public IGuideTargets {
public:
    bool hasQingQiuAd = false;  // the reduce-time ad placement has been announced
    engine::Ref<engine::Text> jinBi;
    engine::Ref<engine::Text> zuanShi;
    engine::Ref<engine::Transform> topNode;
    engine::Ref<engine::Transform> guidTarget1, guidTarget2, guidTarget3, guidTarget4, guidTarget5;

    // The balances again (WZManage_61::RefreshAllDiamondStr).
    void RefreshJinBi();
    // Every page again (after an order is placed).
    void RefreshAll();

    // Diamonds fly into the parent of the diamond label.
    engine::Transform* ZuanShiFlyTarget() override;
    // guidTarget1 … guidTarget5 for the guide; some are set in code, not in the template.
    engine::Transform* GuideTarget(std::string_view field) override;

    void OnEnter() override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

protected:
    void BindPage(int index, engine::Transform* page, const SkinExchange& game) override;
};
