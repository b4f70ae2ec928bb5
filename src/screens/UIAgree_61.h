#pragma once
// The agreement pop-up: asks once more when the player unticked the consent
// box on the loading screen. "btnYes" closes it and then enters the game
// (the callback it was opened with); "btnNo" quits the application, so the
// record is kept with hasAgree false and the consent row shows again next time.
//   UIManager::Instance()->OpenUI(EUITYPE::UIAgree_61, engine::Params::Of(engine::Action(enter)));

#include <functional>

#include "ui/UIBaseAni_61.h"

class UIAgree_61 : public UIBaseAni_61 {
public:
    std::function<void()> closeCb;

    // param[0]: the callback to run when the player agrees (an engine::Action
    // or a std::function<void()>).
    void Init(const engine::Params& param) override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;

    // Quits the way the engine quits: every behaviour hears the quit (the scene
    // root saves the record), then the preference store is written out.
    static void QuitApplication();
};
