#pragma once
// The animated pop-up: a darkening backdrop, a title dropping in from large, a
// panel popping with an elastic bounce, buttons growing in one after another,
// particle glows fading in and an optional level-progress widget. Every part
// is optional (a template reference; a missing one is skipped):
//   { "type": "UISet_61", "UILevelType": "Tip", "content": "@Panel", "title": "@Panel/Title",
//     "mask": "@Mask", "doubleBtn": "@Panel/btnYes", "nothanksBtn": "@Panel/btnNo",
//     "liZi": "@Panel/LiZi", "bglight": "@BgLight", "loadTrans": "@Panel/Load",
//     "loadBar": "@Panel/Load/Bar", "btn_Close": "@Panel/btnClose", "bt": "@Panel/btnYes" }
// Screens close themselves with CloseAni, never with CloseUI.

#include <functional>

#include "engine/canvas/Image.h"
#include "engine/tween/TweenHandle.h"
#include "ui/UIAnimLock.h"
#include "ui/UIBase.h"

class UIBaseAni_61 : public UIBase {
public:
    engine::Ref<engine::Transform> content;
    engine::Ref<engine::Transform> title;
    engine::Ref<engine::Image> mask;
    engine::Ref<engine::Transform> doubleBtn;
    engine::Ref<engine::Transform> nothanksBtn;
    engine::Ref<engine::GameObject> liZi;
    engine::Ref<engine::GameObject> bglight;
    engine::Ref<engine::Transform> loadTrans;  // child 1: skeletal animation, child 2: percentage label
    engine::Ref<engine::Image> loadBar;
    engine::Ref<engine::GameObject> btn_Close;
    engine::Ref<engine::Transform> bt;  // breathes while the pop-up is open

    void OnEnter() override;
    // cb runs when the main button has grown in (1.8 s with every part).
    virtual void OpenAni(std::function<void()> cb);
    // Closes the screen through the manager after 0.45 s, then runs cb.
    virtual void CloseAni(std::function<void()> cb);
    // One step of the level-progress widget, then callBack.
    void RunLoad(std::function<void()> callBack);
    void KillBtn();

    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

    // Tint alphas the particle glows fade to.
    static constexpr float kLiZiAlpha = 100.0f / 255.0f;
    static constexpr float kBgLightAlpha = 70.0f / 255.0f;

protected:
    UIAnimLock animLock;
    engine::TweenHandle btTween;
};
