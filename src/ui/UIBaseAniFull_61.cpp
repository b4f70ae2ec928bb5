/*
 * Opens and closes a page by fading its CanvasGroup while scaling its body. OnEnter starts
 * OpenAni, and CloseAni ends by handing the page to UIManager. Each raises animLock first and
 * lowers it in a finish callback, which hangs on the scale tween or, without content, on the fade.
 */
#include "ui/UIBaseAniFull_61.h"

#include "engine/resources/TemplateContext.h"
#include "engine/tween/TransformTweens.h"
#include "ui/UIEffects.h"
#include "ui/UIManager.h"

void UIBaseAniFull_61::OnEnter() {
    UIBase::OnEnter();
    OpenAni(nullptr);
}

void UIBaseAniFull_61::OpenAni(std::function<void()> cb) {
    SetArrListActive(false);
    animLock.Raise();
    // Hidden at once, because the fade itself only starts in the delayed callback below.
    UIEffects::EnsureGroup(gameObject)->alpha = 0;
    // The callbacks hold a Ref and test it before use, as the page may be gone when they run; in
    // that case cb is not called either.
    engine::Ref<UIBaseAniFull_61> self(this);
    SetDelay(
        [self, cb] {
            UIBaseAniFull_61* me = self.Get();
            if (!me) return;
            auto finish = [self, cb] {
                UIBaseAniFull_61* m = self.Get();
                if (!m) return;
                m->animLock.Lower();
                m->SetArrListActive(true);
                if (cb) cb();
            };
            auto* fade = UIEffects::DOFade(UIEffects::EnsureGroup(me->gameObject), 1, 0.5f);
            if (engine::Transform* c = me->content.Get()) {
                c->localScale = engine::Vector3(0.8f, 0.8f, 0.8f);
                engine::DOScale(c, 1, 0.5f)->SetEase(engine::Ease::OutBounce, 0)->OnComplete(finish);
            } else {
                fade->OnComplete(finish);  // a page without a body ends with its fade
            }
        },
        0);
}

void UIBaseAniFull_61::CloseAni(std::function<void()> cb) {
    SetArrListActive(false);
    animLock.Raise();
    auto* fade = UIEffects::DOFade(UIEffects::EnsureGroup(gameObject), 0, 0.5f);
    engine::Ref<UIBaseAniFull_61> self(this);
    auto finish = [self, cb] {
        UIBaseAniFull_61* me = self.Get();
        if (!me) return;
        // The page is closed while the lock is still held; the lock is lowered next, and cb comes
        // last.
        if (UIManager* ui = UIManager::Instance()) ui->CloseUI(me);
        me->animLock.Lower();
        if (cb) cb();
    };
    // Fade and scale both last 0.5 s, so closing takes equally long with or without a body.
    if (engine::Transform* c = content.Get())
        engine::DOScale(c, 1.2f, 0.5f)->SetEase(engine::Ease::Linear)->OnComplete(finish);
    else
        fade->OnComplete(finish);
}

void UIBaseAniFull_61::OnDestroy() {
    // Gives back what an animation cut short by destruction would have lowered in its finish
    // callback.
    animLock.ReleaseAll();
}

void UIBaseAniFull_61::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    UIBase::Deserialize(fields, ctx);
    content = ctx.ResolveComponent<engine::Transform>(fields, "content");
}
