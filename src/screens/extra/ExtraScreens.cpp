/*
 * Registers seven component types under their class names and fills the closeGift slot of
 * WZManage_61. RegisterExtraScreens finishes by calling InstallExtraScreenHooks, which can also be
 * called alone and repeatedly, since it just assigns the slot.
 */
#include "screens/extra/ExtraScreens.h"

#include "economy/WZManage_61.h"
#include "engine/resources/ComponentRegistry.h"
#include "screens/extra/TestUi_61.h"
#include "screens/extra/UIFiveStar_61.h"
#include "screens/extra/UIGift2_61.h"
#include "screens/extra/UIGift_61.h"
#include "screens/extra/UIGuide_61.h"
#include "screens/extra/UIInstructions_61.h"
#include "screens/extra/UISkinRules_61.h"
#include "ui/UIManager.h"

void InstallExtraScreenHooks() {
    WZManage_61::screens.closeGift = [] {
        // The manager and the gift are looked up at call time, so the hook keeps no pointer to a
        // closed screen; if either is absent it does nothing.
        UIManager* ui = UIManager::Instance();
        if (auto* gift = ui ? ui->GetCom<UIGift_61>(EUITYPE::UIGift_61) : nullptr) gift->CloseGift();
    };
}

void RegisterExtraScreens() {
    using engine::ComponentRegistry;
    // The string is the name a template gives as its "type".
    ComponentRegistry::Register<UIGift_61>("UIGift_61");
    ComponentRegistry::Register<UIGift2_61>("UIGift2_61");
    ComponentRegistry::Register<UIGuide_61>("UIGuide_61");
    ComponentRegistry::Register<UIFiveStar_61>("UIFiveStar_61");
    ComponentRegistry::Register<UIInstructions_61>("UIInstructions_61");
    ComponentRegistry::Register<UISkinRules_61>("UISkinRules_61");
    ComponentRegistry::Register<TestUi_61>("TestUi_61");
    InstallExtraScreenHooks();
}
