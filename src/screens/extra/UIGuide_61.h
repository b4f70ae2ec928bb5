#pragma once
// The guide: walks a new player once through the redeem feature. It points a
// hand at one control after another, frames it, shows a tip and lets only
// that control be pressed; the press performs the control's own action and
// advances the guide. Step 1 points at the top bar's diamond button, steps 2
// to 6 at guidTarget1 … guidTarget5 of the redeem list. While it runs the game
// is paused and the level start hook is held back until the end.
// Template parts:
//   { "type": "UIGuide_61", "mask": "@Mask", "content": "@Content", "tipNode": "@Tip",
//     "tipText": "@Tip/Text", "hand": "@Hand" }
// `mask` has an image and a button; `tipText` is a LocalizationText.

#include <functional>
#include <string>

#include "engine/canvas/RectTransform.h"
#include "engine/core/Callback.h"
#include "localization/LocalizationText.h"
#include "ui/UIBase.h"

namespace engine {
class Button;
}

class UIGuide_61 : public UIBase {
public:
    engine::Ref<engine::RectTransform> mask;  // frame over the target; catches presses on non-buttons
    engine::Ref<engine::Transform> content;   // lifts the target above the dark background
    engine::Ref<engine::Transform> tipNode;
    engine::Ref<LocalizationText> tipText;
    engine::Ref<engine::Transform> hand;
    std::function<void()> nextGuide;  // the step to try on the next frame
    engine::Action clickLintener;     // the press handler on the current target

    // Above this local y (under `content`) a target gets its tip below it.
    static constexpr float HighTargetY = 170.4f;
    static constexpr float TipGap = 80.0f;

    void OnEnter() override;
    void OnExit() override;
    void LateUpdate() override;

    void WZGuide1();
    void WZGuide2();
    void WZGuide3();
    void WZGuide4();
    void WZGuide5();
    void WZGuide6();
    void ShowGuide(engine::Transform* target, const std::string& tip, std::function<void()> cb,
                   bool isDestory);
    void OverGuide(bool isDestory);
    void ChangeGuideShow(bool isShow);

    // The target an open screen keeps under `field`: the live screen's
    // IGuideTargets answer (the top bar's btnZuanSi, the redeem list's
    // guidTarget1 … 5), else the first object of that name below it (none
    // when the screen is not open).
    static engine::Transform* FindTarget(EUITYPE screen, std::string_view field);

    bool OnUIMessage(const engine::UIMessage& message) override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

private:
    // Shows the next step on `guidTarget<n>` once the redeem list exists.
    bool RedeemStep(int n, const std::string& tip, std::function<void()> cb, bool isDestory, float delay);
    // `tip` is a key unless `tipIsText` (step 4 shows a text already completed).
    void Show(engine::Transform* target, const std::string& tip, bool tipIsText, std::function<void()> cb,
              bool isDestory);
    void PlaceTip(engine::Transform* target);
    void Finish();
    void CloseGuide();

    // Where the lifted target lived, to put it back exactly: a row inside a
    // layout group keeps its place among its siblings.
    struct Lifted {
        engine::Ref<engine::Transform> target;
        engine::Ref<engine::Transform> parent;
        int sibling = 0;
    };
    void PutTargetBack();

    Lifted lifted;
    engine::Ref<engine::Button> listenedButton;
    bool closed = false;
    bool waitingForTopBar = false;
};
