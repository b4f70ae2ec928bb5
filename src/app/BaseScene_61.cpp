/*
 * Turns the engine's callbacks on the scene root into boot, frame and save work. Awake fills
 * App_61 and then runs the steps that rely on it, Start leaves the economy tables for later, and
 * Update passes frame time to the game manager. Pause and quit both end in Save.
 */
#include "app/BaseScene_61.h"

#include "app/App_61.h"
#include "app/BootSteps.h"
#include "app/GameManagerZL_61.h"
#include "app/LocalManage_61.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/resources/TemplateContext.h"

engine::RoutineHandle BaseScene_61::SetDelay(std::function<void()> callback, float delayTime) {
    return StartDelay(delayTime, std::move(callback));
}

void BaseScene_61::Awake() {
    App_61::Init(this);
    BootSteps::ReserveTweens();
    engine::Engine::Get().targetFrameRate = 60;
    engine::Input::multiTouchEnabled = false;
    BootSteps::InitLocalization();
    BootSteps::InitDebugConfig();
    BootSteps::OpenLoadingScreen();
    BootSteps::OpenEffectLayer();
}

void BaseScene_61::Start() {
    BootSteps::InitEconomyTables();
}

void BaseScene_61::Update() {
    if (App_61::GameManager) App_61::GameManager->Update(engine::Time::deltaTime());
}

void BaseScene_61::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void BaseScene_61::OnApplicationQuit() {
    Save();
}

void BaseScene_61::OnDestroy() {
    // Clears the entry only if it still points here, so a destroyed root cannot erase one
    // registered after it.
    if (App_61::BaseScene_61 == this) App_61::BaseScene_61 = nullptr;
}

void BaseScene_61::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    effectContent = ctx.ResolveComponent<engine::Transform>(fields, "effectContent");
}

void BaseScene_61::Save() {
    // Does nothing when no save store exists, as after App_61::Reset.
    if (App_61::LocalManage_61) App_61::LocalManage_61->SaveData();
}
