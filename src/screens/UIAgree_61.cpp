/*
 * Keeps the callback given on opening in closeCb and hands it to CloseAni on "btnYes", while
 * "btnNo" quits through the engine and other tags go to the base class.
 */
#include "screens/UIAgree_61.h"

#include "engine/core/Callback.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

void UIAgree_61::Init(const engine::Params& param) {
    if (const auto* action = param.Ptr<engine::Action>(0)) {
        // Copied out of the parameter, so closeCb owns its action and does not depend on param
        // living on.
        engine::Action a = *action;
        closeCb = [a] { a(); };
    } else if (const auto* fn = param.Ptr<std::function<void()>>(0)) {
        closeCb = *fn;
    } else {
        engine::Log::Error(
            "UIAgree_61.Init: param[0] is not a callback; agreeing will only close the pop-up");
    }
}

void UIAgree_61::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnYes") {
        CloseAni(closeCb);
    } else if (btnTag == "btnNo") {
        QuitApplication();
    } else {
        UIBaseAni_61::MyClick(btnTag, obj);
    }
}

void UIAgree_61::QuitApplication() {
    engine::Engine* e = engine::Engine::Current();
    if (!e) {
        engine::Log::Error("UIAgree_61: no running engine to quit");
        return;
    }
    e->Quit();
    engine::PlayerPrefs::Save();
}
