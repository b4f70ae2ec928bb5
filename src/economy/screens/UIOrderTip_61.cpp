/*
 * Shows what a redeem will bring and, on either button, places the order. Init copies the game and
 * the level flag and fills the texts from them and from the WZManage_61 settings. Confirm places
 * the order by game id, has the redeem list redraw itself, closes the pop-up and reports the
 * event.
 */
#include "economy/screens/UIOrderTip_61.h"

#include "economy/WZManage_61.h"
#include "economy/screens/ScreenKit.h"
#include "economy/screens/UIWithdraw_61.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/resources/TemplateContext.h"
#include "ui/UIManager.h"

void UIOrderTip_61::Init(const engine::Params& params) {
    if (const SkinExchange* g = params.Ptr<SkinExchange>(0))
        data = *g;
    else
        engine::Log::Error("UIOrderTip_61: parameter 0 is not a game record");
    isLevel = params.GetBool(1);
    ScreenKit::SetSprite(moneyIcon.Get(), url + data.moneyImgS, true);
    // A level redeem shows double: with duiRat 50 the text reads 100, otherwise 50. The same rule
    // fills the money text of the order rows.
    ScreenKit::SetText(willGetText.Get(), engine::DefaultText(isLevel ? 2 * data.duiRat : data.duiRat));
    ScreenKit::SetText(orderTime.Get(), WZManage_61::ChangToTimeStr(WZManage_61::redOrderTime));
    ScreenKit::SetSprite(gameImg.Get(), tiXianUrl + data.tiXianIconB, true);
    // Already translated and filled in, so shown as it stands.
    ScreenKit::SetText(ordetTip.Get(),
                       ScreenKit::TrReplace(kOrderTip, "50", std::to_string(WZManage_61::redOredrNeedAd)));
}

void UIOrderTip_61::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnOk" || btnTag == "btnClose")
        Confirm();
    else
        UIBaseAni_61::MyClick(btnTag, obj);
}

void UIOrderTip_61::Confirm() {
    if (confirmed) return;  // one pop-up places one order, however it is pressed
    confirmed = true;
    // Pays, refreshes the balances and appends the red order; refused (nothing
    // paid, nothing created) when the balance or level no longer reaches it.
    OrderData* order = WZManage_61::PlaceOrder(data.id, isLevel);
    // A null order means the redeem was refused: the list is not redrawn and no event is sent, but
    // the pop-up still closes.
    if (order) {
        if (UIManager* ui = UIManager::Instance())
            if (auto* list = ui->GetCom<UIWithdraw_61>(EUITYPE::UIWithdraw_61)) list->RefreshAll();
    }
    CloseAni(nullptr);
    if (order) WZManage_61::SendOrderPlacedEvent(isLevel);
}

void UIOrderTip_61::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    UIBaseAni_61::Deserialize(fields, ctx);
    moneyIcon = ctx.ResolveComponent<engine::Image>(fields, "moneyIcon");
    willGetText = ctx.ResolveComponent<engine::Text>(fields, "willGetText");
    orderTime = ctx.ResolveComponent<engine::Text>(fields, "orderTime");
    ordetTip = ctx.ResolveComponent<engine::Text>(fields, "ordetTip");
    gameImg = ctx.ResolveComponent<engine::Image>(fields, "gameImg");
}
