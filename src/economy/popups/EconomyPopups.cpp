/*
 * Connects the level flow, the economy rules and the reward effects to the popup screens by
 * filling callback slots, so those layers need not include the screens. A won level enters through
 * LevelHooks::economyGameOver, and WZManage_61::OnGameOver then comes back through
 * WZManage_61::screens to open the lucky draw and the chest. Each of these screens is handed the
 * rest of the flow as an action. A slot that is already filled keeps its value, so a replacement
 * set before installation stays in force.
 */
#include "economy/popups/EconomyPopups.h"

#include "economy/WZManage_61.h"
#include "economy/popups/UIBonus_61.h"
#include "economy/popups/UICongrats_61.h"
#include "economy/popups/UIDiamondMore_61.h"
#include "economy/popups/UIDiamond_61.h"
#include "economy/popups/UIMorePieces_61.h"
#include "engine/core/Params.h"
#include "engine/resources/ComponentRegistry.h"
#include "gameplay/LevelHooks.h"
#include "gameplay/MainGamePanel.h"
#include "gameplay/ScreenLookup.h"
#include "localization/Localization.h"
#include "screens/extra/UIGift_61.h"
#include "ui/UIEffect_61.h"
#include "ui/UIManager.h"

namespace {

void Open(EUITYPE type, engine::Action arg) {
    if (UIManager* ui = UIManager::Instance())
        ui->OpenUI(type, engine::Params::Of(std::move(arg)));
    else
        // Without a screen manager the chain would stop here for good.
        arg();
}

template <class F, class G>
void Fill(F& slot, G value) {
    // Testing for an empty slot first makes a repeated installation harmless.
    if (!slot) slot = std::move(value);
}

}  // namespace

void RegisterEconomyPopups() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<UIDiamondMore_61>("UIDiamondMore_61");
    ComponentRegistry::Register<UIBonus_61>("UIBonus_61");
    ComponentRegistry::Register<UICongrats_61>("UICongrats_61");
    ComponentRegistry::Register<UIDiamond_61>("UIDiamond_61");
    ComponentRegistry::Register<UIMorePieces_61>("UIMorePieces_61");
    // Installing can also be called on its own, since it does not depend on the registrations
    // above.
    InstallEconomyPopupHooks();
}

void InstallEconomyPopupHooks() {
    // The level flow asks the economy's own switch and runs its hooks.
    Fill(LevelHooks::economyIsOpen, [] { return WZManage_61::wzIsOpen(); });
    Fill(LevelHooks::economyGameStar, [] { WZManage_61::OnGameStar(); });
    Fill(LevelHooks::economyGameOver,
         [](engine::Action closeCb, bool isShowBonus) { WZManage_61::OnGameOver(closeCb, isShowBonus); });

    // A reference, not a copy: the slots must be filled in the class-wide object that the rules
    // read.
    WZScreenHooks& s = WZManage_61::screens;
    Fill(s.openLuckyDraw, [](engine::Action continuation) { Open(EUITYPE::UIDiamondMore_61, continuation); });
    Fill(s.openBonus, [](engine::Action closeCb) { Open(EUITYPE::UIBonus_61, closeCb); });
    Fill(s.boxProgressAnction, [](engine::Action step) {
        // False is returned before step is touched, because OnGameOver then runs it itself;
        // running it here as well would continue the level flow twice.
        if (!LevelHooks::topBarBoxProgress || !ScreenLookup::OpenBase(EUITYPE::UIGameTop_61)) return false;
        LevelHooks::topBarBoxProgress(step);
        return true;
    });
    Fill(s.closeSkip, [] {
        // The HUD is looked up on each call, not captured, so a closed or rebuilt screen leaves no
        // stale pointer; when it is not open, nothing happens.
        if (auto* hud = ScreenLookup::Open<MainGamePanel>(EUITYPE::MainGamePanel)) hud->CloseSkip();
    });
    Fill(s.onLevelStartScreens, [] { LevelHooks::LevelStartScreens(); });
    Fill(s.pauseGiftMove, [] {
        if (auto* gift = ScreenLookup::Open<UIGift_61>(EUITYPE::UIGift_61)) gift->PauseMove();
    });
    Fill(s.restoreGiftMove, [] {
        if (auto* gift = ScreenLookup::Open<UIGift_61>(EUITYPE::UIGift_61)) gift->RestoreMove();
    });

    UIEffect_61::Hooks& fx = UIEffect_61::hooks;
    // The double parameter picks the GetDiamondStr overload that formats a given amount, not the
    // one without arguments.
    Fill(fx.GetDiamondStr, [](double v) { return WZManage_61::GetDiamondStr(v); });
    Fill(fx.GetJinBiStr, [](float v) { return WZManage_61::GetJinBiStr(v); });
    Fill(fx.OnGetDiamond, [] { WZManage_61::OnGetDiamond(); });
    Fill(fx.SendEvent, [](const std::string& name, const std::string& value) {
        // Wrapping the text in SdkValue leads to the base SendEvent, which has no once-only check,
        // so repeated effects are each tracked.
        WZManage_61::SendEvent(name, SdkValue(value));
    });
    Fill(fx.RefreshAllDiamondStr, [] { WZManage_61::RefreshAllDiamondStr(); });
    // Tips are given by their English text; one the table lacks shows as given.
    Fill(fx.GetValue, [](const std::string& key) {
        std::string v = Localization::GetValue(key);
        return v.empty() ? key : v;
    });
}
