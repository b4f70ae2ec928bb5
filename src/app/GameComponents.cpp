/*
 * Fills the component registry with the game's types, so that templates can create them by name.
 * It has to run before a template using these components is instantiated. Types from the app,
 * assets, audio and localization folders are registered directly, while UI, gameplay and screen
 * groups add their own.
 */
#include "app/GameComponents.h"

#include "app/BaseScene_61.h"
#include "app/Client.h"
#include "assets/AssetManager.h"
#include "audio/AudioMgr.h"
#include "economy/popups/EconomyPopups.h"
#include "economy/screens/EconomyScreens.h"
#include "engine/resources/ComponentRegistry.h"
#include "gameplay/GameplayComponents.h"
#include "localization/LocalizationText.h"
#include "screens/FrontScreens.h"
#include "screens/extra/ExtraScreens.h"
#include "ui/UIComponents.h"

void RegisterGameComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<BaseScene_61>("BaseScene_61");
    ComponentRegistry::Register<Client>("Client");
    ComponentRegistry::Register<AssetManager>("AssetManager");
    ComponentRegistry::Register<AudioMgr>("AudioMgr");
    ComponentRegistry::Register<LocalizationText>("LocalizationText");
    RegisterUIComponents();
    RegisterGameplayComponents();
    RegisterExtraScreens();
    RegisterFrontScreens();
    RegisterEconomyPopups();
    RegisterEconomyScreens();
}
