/*
 * Registers each of the four screen types under a string equal to its class name, then has the top
 * bar fill the slots other modules call it through.
 */
#include "screens/FrontScreens.h"

#include "engine/resources/ComponentRegistry.h"
#include "screens/UIAgree_61.h"
#include "screens/UIGameTop_61.h"
#include "screens/UILoading_61.h"
#include "screens/UISet_61.h"

void RegisterFrontScreens() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<UILoading_61>("UILoading_61");
    ComponentRegistry::Register<UIAgree_61>("UIAgree_61");
    ComponentRegistry::Register<UIGameTop_61>("UIGameTop_61");
    ComponentRegistry::Register<UISet_61>("UISet_61");
    UIGameTop_61::InstallHooks();
}
