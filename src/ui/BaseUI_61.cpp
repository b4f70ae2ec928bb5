/*
 * Turns button messages into MyClick calls on a screen and supplies its small effects. OnUIMessage
 * picks one of three press paths: OnClick and OnClickNoAnction pass the shared guards first, while
 * ClickByName goes straight to MyClick. OnClick keeps uiBtnIsPrass set until its tween has
 * finished, which drops other guarded presses on the same screen meanwhile. Work that runs later
 * reaches its objects through Ref handles, since a screen, button or label may be gone by then.
 */
#include "ui/BaseUI_61.h"

#include <cmath>
#include <memory>

#include "app/App_61.h"
#include "app/GameManagerZL_61.h"
#include "audio/AudioManage_61.h"
#include "audio/MusicEnum.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Material.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Log.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "sdk/Sdk.h"
#include "ui/UILabel.h"

namespace {
// The three guards shared by both press kinds; false (logged) when the press is dropped.
bool PressAllowed(const BaseUI_61& self) {
    if (self.uiBtnIsPrass) {
        engine::Log::Info("uiBtnIsPrass");
        return false;
    }
    // Without a game manager there is no click lock or animation state to ask, so the press goes
    // through.
    if (auto* gm = App_61::GameManager.get()) {
        if (gm->interval() > 0) {
            engine::Log::Info("interval");
            return false;
        }
        if (gm->isPlayAnction()) {
            engine::Log::Info("isPlayAnction");
            return false;
        }
    }
    return true;
}

void PlayButtonSound() {
    if (auto* audio = App_61::AudioManage_61.get()) audio->PlayEffect(MusicEnum::button);
}

// Whole numbers without a fraction: the counter rounds up.
std::string CeilText(float v) {
    // 7.0 gives "7", 7.01 gives "8" and -1.5 gives "-1".
    return std::to_string(static_cast<long long>(std::ceil(v)));
}
}  // namespace

void BaseUI_61::OnClick(engine::GameObject* obj) {
    if (!PressAllowed(*this)) return;
    if (!obj) {
        engine::Log::Error("OnClick on " + gameObject->name + " without a button object");
        return;
    }
    // Set only after the null check: returning with the flag set would block the guarded presses
    // of this screen, as only the tween's callback clears it.
    uiBtnIsPrass = true;
    engine::Transform* t = obj->transform();
    // The scale to return to, for example 1 to 0.94 and back to 1. The guard keeps a second press
    // on this screen from reading a half-shrunk value here.
    const engine::Vector3 s = t->localScale;
    engine::Ref<BaseUI_61> self(this);
    engine::Ref<engine::GameObject> button(obj);
    engine::Sequence* seq = engine::DOTween::Sequence();
    seq->Append(engine::DOScale(t, s * 0.94f, 0.1f)->SetEase(engine::Ease::Linear))
        ->Append(engine::DOScale(t, s, 0.1f)->SetEase(engine::Ease::Linear))
        ->AppendCallback([self, button] {
            // Handler first, then the sound, then the next press is allowed.
            BaseUI_61* me = self.Get();
            // The button can disappear during the 0.2 s animation; the handler then gets an empty
            // name and a null object.
            engine::GameObject* b = button.Get();
            if (!me) return;
            me->MyClick(b ? b->name : std::string(), b);
            PlayButtonSound();
            // Looked up again instead of using me, because MyClick may have closed and destroyed
            // this screen.
            if (BaseUI_61* still = self.Get()) still->uiBtnIsPrass = false;
        })
        ->SetTarget(this);
}

void BaseUI_61::OnClickNoAnction(engine::GameObject* obj) {
    // Respects a press animation already running but does not set the flag itself, so two quick
    // presses of this kind can both get through.
    if (!PressAllowed(*this)) return;
    MyClick(obj ? obj->name : std::string(), obj);
    PlayButtonSound();
}

void BaseUI_61::ClickByName(const std::string& btnTag) {
    // Overrides of MyClick must accept a null object, which is what this path passes.
    MyClick(btnTag, nullptr);
}

void BaseUI_61::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    (void)obj;
    engine::Log::Info("点击了" + btnTag + "未处理");
}

engine::TweenHandle BaseUI_61::JumpScoreEffect(engine::Text* text, float fromScor, float toScore, float time,
                                               float delayTime, std::function<void()> cb,
                                               std::function<void(float)> upCb) {
    // The current number lives on the heap because the tween's callbacks share it and outlast this
    // call.
    auto value = std::make_shared<float>(fromScor);
    engine::Ref<engine::Text> label(text);
    auto* tw =
        engine::DOTween::To([value] { return *value; }, [value](float v) { *value = v; }, toScore, time);
    tw->SetDelay(delayTime)
        ->OnUpdate([value, label, upCb] {
            // The label shows the number rounded up, while upCb gets the unrounded value and is
            // still called when there is no label.
            if (engine::Text* l = label.Get()) UILabel::Set(l, CeilText(*value));
            if (upCb) upCb(*value);
        })
        ->OnComplete([cb] {
            if (cb) cb();
        });
    // Dies with the label it writes, or with this object when there is none.
    if (text)
        tw->SetTarget(text);
    else
        tw->SetTarget(this);
    return tw;
}

void BaseUI_61::SetState(engine::Transform* btn, bool isGray, bool isText) {
    if (!btn) return;
    if (auto* button = btn->GetComponent<engine::Button>()) button->interactable = !isGray;
    // Stays null when restoring, so the loops below clear the material instead of bringing back
    // one that was set before the grey-out.
    std::shared_ptr<engine::Material> gray;
    if (isGray) gray = engine::Material::Load(GrayMaterialPath);
    for (engine::Image* img : btn->gameObject->GetComponentsInChildren<engine::Image>(false))
        img->material = gray;
    // Restore with the same isText as for greying: with false the texts are not touched and would
    // stay grey.
    if (isText)
        for (engine::Text* t : btn->gameObject->GetComponentsInChildren<engine::Text>(false))
            t->material = gray;
}

engine::RoutineHandle BaseUI_61::SetDelay(std::function<void()> callback, float delayTime) {
    return StartDelay(delayTime, std::move(callback));
}

void BaseUI_61::ShiPeiNotchScreen(engine::Transform* node) {
    int n = Sdk::GetNotchScreen();
    engine::Log::Info("适配刘海屏！！" + std::to_string(n));
    if (!node) return;
    // Rect nodes are moved through their anchored position, others through the local one. A notch
    // of 80 lowers the node by 40. The shift is relative, so a second call on the same node lowers
    // it again.
    if (auto* rt = dynamic_cast<engine::RectTransform*>(node)) {
        engine::Vector2 p = rt->anchoredPosition();
        rt->SetAnchoredPosition({p.x, p.y - static_cast<float>(n) * 0.5f});
    } else {
        node->localPosition.y -= static_cast<float>(n) * 0.5f;
    }
}

bool BaseUI_61::OnUIMessage(const engine::UIMessage& message) {
    if (message.method == "OnClick") {
        // An object named in the binding takes precedence; otherwise the sender counts as the
        // pressed button.
        OnClick(message.object ? message.object : message.sender);
        return true;
    }
    if (message.method == "OnClickNoAnction") {
        OnClickNoAnction(message.object ? message.object : message.sender);
        return true;
    }
    if (message.method == "ClickByName") {
        ClickByName(message.text);
        return true;
    }
    // Tells an override that falls back to this method that the message was not handled.
    return false;
}
