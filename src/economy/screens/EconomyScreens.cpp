/*
 * Connects the redeem and skin screens to the template system and to the economy rules.
 * Registration ties the component types to the names templates use, and ends by setting the hook
 * through which WZManage_61 refreshes the redeem list's balances.
 */
#include "economy/screens/EconomyScreens.h"

#include "economy/WZManage_61.h"
#include "economy/screens/UIChooseGame_61.h"
#include "economy/screens/UIEnterID_61.h"
#include "economy/screens/UIOrderTip_61.h"
#include "economy/screens/UISkinExchangeChild_61.h"
#include "economy/screens/UISkinExchange_61.h"
#include "economy/screens/UIWithdrawChild_61.h"
#include "economy/screens/UIWithdraw_61.h"
#include "engine/resources/ComponentRegistry.h"
#include "ui/UIManager.h"

void InstallEconomyScreenHooks() {
    // The list is looked up at each call and never stored, so the hook does nothing while the UI
    // manager or the list is absent. Installing again replaces the function and does not add a
    // second one.
    WZManage_61::screens.refreshWithdrawBalances = [] {
        if (UIManager* ui = UIManager::Instance())
            if (auto* list = ui->GetCom<UIWithdraw_61>(EUITYPE::UIWithdraw_61)) list->RefreshJinBi();
    };
}

void RegisterEconomyScreens() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<UIWithdraw_61>("UIWithdraw_61");
    ComponentRegistry::Register<UIWithdrawChild_61>("UIWithdrawChild_61");
    ComponentRegistry::Register<UIOrderTip_61>("UIOrderTip_61");
    ComponentRegistry::Register<UIChooseGame_61>("UIChooseGame_61");
    ComponentRegistry::Register<UISkinExchange_61>("UISkinExchange_61");
    ComponentRegistry::Register<UISkinExchangeChild_61>("UISkinExchangeChild_61");
    ComponentRegistry::Register<UIEnterID_61>("UIEnterID_61");
    InstallEconomyScreenHooks();
}
