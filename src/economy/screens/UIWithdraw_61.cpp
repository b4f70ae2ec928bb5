/*
 * Runs the redeem screen: entering it pauses the game, builds the tabs and pages through the base
 * class and fills the two balance labels. BindPage hands a game to the UIWithdrawChild_61 on its
 * page, which draws itself, and RefreshAll later redraws the pages in arrPage. The guide asks for
 * its targets by field name; they start from the template, and OnEnter points three of them at
 * rows of the selected page.
 */
#include "economy/screens/UIWithdraw_61.h"

#include "economy/WZManage_61.h"
#include "economy/screens/ScreenKit.h"
#include "economy/screens/UIWithdrawChild_61.h"
#include "engine/core/Log.h"
#include "engine/resources/TemplateContext.h"

void UIWithdraw_61::OnEnter() {
    UIGameTabs_61::OnEnter();
    ScreenKit::PauseGame();
    BuildTabsAndPages();
    RefreshJinBi();
    WZManage_61::SendEvent("s_redeem");
    ShiPeiNotchScreen(topNode.Get());
    // Comes after BuildTabsAndPages because it needs the selected page. Rows 0, 1 and 2 of that
    // page give guidTarget2, guidTarget3 and guidTarget4; a missing or childless row is logged and
    // leaves its target unchanged.
    if (WZManage_61::Data().hasGuide == 0) {
        // The guide points at the first control of the first three rows of the page shown.
        engine::Transform* rows = nullptr;
        if (engine::Transform* page = SelectedPage())
            if (auto* child = page->GetComponent<UIWithdrawChild_61>()) rows = child->scrollContent.Get();
        engine::Ref<engine::Transform>* targets[] = {&guidTarget2, &guidTarget3, &guidTarget4};
        for (int i = 0; i < 3; ++i) {
            engine::Transform* row = rows && i < rows->childCount() ? rows->GetChild(i) : nullptr;
            if (row && row->childCount() > 0)
                *targets[i] = row->GetChild(0);
            else
                engine::Log::Error("UIWithdraw_61: no row " + std::to_string(i + 1) + " for the guide");
        }
    }
}

void UIWithdraw_61::BindPage(int index, engine::Transform* page, const SkinExchange& game) {
    auto* child = page->GetComponent<UIWithdrawChild_61>();
    if (!child) {
        engine::Log::Error("UIWithdraw_61: page " + std::to_string(index) + " has no UIWithdrawChild_61");
        return;
    }
    child->Refresh(game);
}

void UIWithdraw_61::RefreshJinBi() {
    GameData& data = WZManage_61::Data();
    ScreenKit::SetText(jinBi.Get(), WZManage_61::GetJinBiStr(data.jinBi));
    ScreenKit::SetText(zuanShi.Get(), WZManage_61::GetDiamondStr());
}

void UIWithdraw_61::RefreshAll() {
    for (auto& page : arrPage)
        if (engine::Transform* p = page.Get())
            if (auto* child = p->GetComponent<UIWithdrawChild_61>()) child->RefreshAll();
}

// Gives null when the label did not resolve, so a caller has to check the result.
engine::Transform* UIWithdraw_61::ZuanShiFlyTarget() {
    engine::Text* label = zuanShi.Get();
    return label ? label->transform()->parent() : nullptr;
}

void UIWithdraw_61::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    UIGameTabs_61::Deserialize(fields, ctx);
    jinBi = ctx.ResolveComponent<engine::Text>(fields, "jinBi");
    zuanShi = ctx.ResolveComponent<engine::Text>(fields, "zuanShi");
    topNode = ctx.ResolveComponent<engine::Transform>(fields, "topNode");
    guidTarget1 = ctx.ResolveComponent<engine::Transform>(fields, "guidTarget1");
    guidTarget2 = ctx.ResolveComponent<engine::Transform>(fields, "guidTarget2");
    guidTarget3 = ctx.ResolveComponent<engine::Transform>(fields, "guidTarget3");
    guidTarget4 = ctx.ResolveComponent<engine::Transform>(fields, "guidTarget4");
    guidTarget5 = ctx.ResolveComponent<engine::Transform>(fields, "guidTarget5");
}

// Builds each name to compare: "guidTarget3" matches at i = 2 and yields targets[2]. An unknown
// name gives null, and so does a known target that holds nothing.
engine::Transform* UIWithdraw_61::GuideTarget(std::string_view field) {
    const engine::Ref<engine::Transform>* targets[] = {&guidTarget1, &guidTarget2, &guidTarget3, &guidTarget4,
                                                       &guidTarget5};
    for (int i = 0; i < 5; ++i)
        if (field == "guidTarget" + std::to_string(i + 1)) return targets[i]->Get();
    return nullptr;
}
