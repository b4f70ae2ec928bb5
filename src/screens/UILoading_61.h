#pragma once
// The first screen: a spinning wheel and a progress bar while the host SDK
// gets ready, and on the very first launch the consent line (privacy policy
// and terms of use links) with a tick box, ticked by default. When the bar is
// full the game is entered, or, with the box unticked, the agreement pop-up
// asks once more. Template parts:
//   "progress" (Filled image), "progressText", "lunzi" (the wheel),
//   "firstLogin", "agreeNode", "agreeGou" (objects),
//   "xieYiText", "xieYiText2" (rich labels, "onHrefClick": "OnClickHy")

#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "ui/UIBase.h"

class UILoading_61 : public UIBase {
public:
    engine::Ref<engine::Image> progress;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Transform> lunzi;
    engine::Ref<engine::GameObject> firstLogin;
    engine::Ref<engine::GameObject> agreeNode;
    engine::Ref<engine::GameObject> agreeGou;
    engine::Ref<engine::Text> xieYiText;
    engine::Ref<engine::Text> xieYiText2;
    bool isAgree = true;

    // The consent line: the English text is its key; translations keep the markup.
    static constexpr const char* XieYiKey =
        "Agree the  <color=#ffffff>#u#hPrivacy Policy#h#u </color> & <color=#ffffff>#u#hTerms of Use#h#u "
        "</color>";

    void OnEnter() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    // A click on a consent label; `node` is none when the click was not on a link.
    void OnClickHy(const engine::TextHyperlink* node);
    void RefreshXieYi();

    // What the link words open: 1 privacy policy, 2 terms of use, 0 nothing.
    static int LinkKind(const std::string& words);
    // The bar is full: enter the game, or ask through the agreement pop-up first.
    void OnLoadingFull();
    // Closes the loading screen, builds the player's level, opens the HUD (and
    // the top bar with the reward features on) and routes a new player to the
    // game choice, or a returning one to the guide when it is not done.
    static void EnterGame();

    bool OnUIMessage(const engine::UIMessage& message) override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;
};
