/*
 * Runs the opening, closing and progress animations of a pop-up. OnEnter starts OpenAni, which
 * queues the title, the lock release, doubleBtn, cb and nothanksBtn in one sequence, while the
 * backdrop, glows, progress widget and close button run on their own timing. CloseAni hides or
 * shrinks the parts and closes through UIManager after a fixed delay. Both raise animLock at their
 * start and lower it from a later callback.
 */
#include "ui/UIBaseAni_61.h"

#include "app/App_61.h"
#include "audio/AudioManage_61.h"
#include "audio/MusicEnum.h"
#include "engine/canvas/Text.h"
#include "engine/core/NumberText.h"
#include "engine/resources/TemplateContext.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "ui/UIEffects.h"
#include "ui/UILabel.h"
#include "ui/UIManager.h"

namespace {
using engine::Ease;

engine::Text* PercentLabel(engine::Transform* loadTrans) {
    // The label is child 2, so at least three children are needed; a null widget, too few children
    // or a child without a Text gives null.
    engine::Transform* c = loadTrans && loadTrans->childCount() > 2 ? loadTrans->GetChild(2) : nullptr;
    return c ? c->GetComponent<engine::Text>() : nullptr;
}

std::string Percent(float fraction) {
    return engine::FixedText(fraction * 100.0, 0) + "%";
}

void FadeTints(engine::GameObject* holder, float end, float duration, float delay, engine::Object* owner,
               bool fromZero) {
    for (auto& m : UIEffects::TintMaterials(holder)) {
        // Set before the tween's delay, so a glow that starts late is already invisible while it
        // waits.
        if (fromZero) UIEffects::SetTintAlpha(*m, 0);
        UIEffects::DOTintAlpha(m, end, duration, owner)->SetDelay(delay);
    }
}
}  // namespace

void UIBaseAni_61::OnEnter() {
    UIBase::OnEnter();
    OpenAni(nullptr);
}

void UIBaseAni_61::OpenAni(std::function<void()> cb) {
    animLock.Raise();
    engine::Sequence* s = engine::DOTween::Sequence();
    s->SetTarget(this);

    if (engine::Image* m = mask.Get()) {
        // Cleared first so that the backdrop darkens from nothing, whatever colour the scene gave
        // it.
        m->color = engine::Color(0, 0, 0, 0);
        UIEffects::DOFade(m, 0.9f, 0.5f);
    }
    FadeTints(liZi.Get(), kLiZiAlpha, 0.5f, 0, this, true);
    FadeTints(bglight.Get(), kBgLightAlpha, 0.5f, 0.5f, this, true);

    if (engine::Transform* t = title.Get()) {
        engine::CanvasGroup* g = UIEffects::EnsureGroup(t->gameObject);
        g->alpha = 0;
        t->localScale = engine::Vector3(2.5f, 2.5f, 2.5f);
        UIEffects::DOFade(g, 1, 0.6f);
        // Appended, so the later steps wait 0.6 s for the title; without a title they start
        // straight away.
        s->Append(engine::DOScale(t, 1, 0.6f)->SetEase(Ease::OutElastic, 0));
    }
    if (engine::Transform* c = content.Get()) {
        c->localScale = engine::Vector3::Zero();
        engine::Ref<engine::Transform> cref(c);
        engine::Ref<UIBaseAni_61> self(this);
        // The panel's 1 s scale is started from a callback and not appended, so the sequence does
        // not wait for it: the lock is released and doubleBtn starts growing while the panel is
        // still bouncing.
        s->AppendCallback([cref, self] {
            engine::Transform* ct = cref.Get();
            if (!ct) return;
            ct->localScale = engine::Vector3(0.4f, 0.4f, 0.4f);
            engine::DOScale(ct, 1, 1.0f)->SetEase(Ease::OutElastic, 0)->OnComplete([self] {
                UIBaseAni_61* me = self.Get();
                if (!me || !me->bt) return;
                // Starts only once the panel has settled. With -1 loops it never completes by
                // itself, so the handle is kept for KillBtn to stop it.
                me->btTween = engine::DOScale(me->bt.Get(), 1.1f, 1.0f)->SetLoops(-1, engine::LoopType::Yoyo);
            });
        });
    }
    engine::Ref<UIBaseAni_61> self(this);
    // The lock covers only the title, about 0.6 s; the buttons still to grow in do not hold it.
    s->AppendCallback([self] {
        if (UIBaseAni_61* me = self.Get()) me->animLock.Lower();
    });

    if (engine::Transform* lt = loadTrans.Get()) {
        // The remainder gives 0, 1/3 or 2/3: level 7 shows one third. RunLoad later fills one step
        // further.
        float v = static_cast<float>(App_61::PlayerLevel() % 3) / 3.0f;
        if (engine::Image* bar = loadBar.Get()) bar->SetFillAmount(v);
        UILabel::Set(PercentLabel(lt), Percent(v));
        lt->localScale = engine::Vector3::Zero();
        engine::DOScale(lt, 1, 1.2f)->SetEase(Ease::OutElastic);
    }
    if (engine::Transform* d = doubleBtn.Get()) {
        // Shrunk now, not when its turn comes, so the button stays hidden while the title plays.
        d->localScale = engine::Vector3::Zero();
        s->Append(engine::DOScale(d, 1, 1.2f)->SetEase(Ease::OutElastic, 0));
    }
    // Queued between the two buttons, so cb does not wait for nothanksBtn. Without doubleBtn it
    // runs right after the title, at 0.6 s instead of 1.8 s.
    s->AppendCallback([cb] {
        if (cb) cb();
    });
    if (engine::Transform* n = nothanksBtn.Get()) {
        n->localScale = engine::Vector3::Zero();
        s->Append(engine::DOScale(n, 1, 1.2f)->SetEase(Ease::OutElastic, 0));
    }
    if (engine::GameObject* close = btn_Close.Get()) {
        // Only x starts at 0, so the button unfolds sideways. Its 1 s delay counts from the
        // opening and is independent of the sequence.
        close->transform()->localScale = engine::Vector3(0, 1, 1);
        engine::DOScale(close->transform(), 1, 0.3f)->SetEase(Ease::OutBack)->SetDelay(1.0f);
    }
}

void UIBaseAni_61::CloseAni(std::function<void()> cb) {
    animLock.Raise();
    // Runs from 0.2 s to 0.4 s, so the page is fully faded before it closes at 0.45 s.
    UIEffects::DOFade(UIEffects::EnsureGroup(gameObject), 0, 0.2f)->SetDelay(0.2f);
    engine::Ref<UIBaseAni_61> self(this);
    SetDelay(
        [self] {
            if (UIBaseAni_61* me = self.Get()) me->SetArrListActive(false);
        },
        0.3f);
    // These parts vanish at once, leaving the panel and glows to animate out.
    if (engine::Transform* t = title.Get()) t->gameObject->SetActive(false);
    if (engine::Transform* t = doubleBtn.Get()) t->gameObject->SetActive(false);
    if (engine::Transform* t = loadTrans.Get()) t->gameObject->SetActive(false);
    if (engine::Transform* t = nothanksBtn.Get()) t->gameObject->SetActive(false);
    if (engine::GameObject* g = btn_Close.Get()) g->SetActive(false);
    if (engine::Transform* c = content.Get()) engine::DOScale(c, 0.3f, 0.4f)->SetEase(Ease::InBack, 0.8f);
    // Passing false fades from the alpha reached so far, so closing during the opening causes no
    // jump.
    FadeTints(liZi.Get(), 0, 0.4f, 0, this, false);
    FadeTints(bglight.Get(), 0, 0.4f, 0, this, false);
    // The 0.45 s leaves room for the 0.4 s shrink and fades to end. The manager closes the screen
    // before the lock is lowered, and cb runs last; if the screen is already gone, cb is skipped.
    SetDelay(
        [self, cb] {
            UIBaseAni_61* me = self.Get();
            if (!me) return;
            if (UIManager* ui = UIManager::Instance()) ui->CloseUI(me);
            me->animLock.Lower();
            // A fill started by RunLoad may still be running on the bar at this point.
            if (engine::Image* bar = me->loadBar.Get()) engine::DOTween::Kill(bar);
            if (cb) cb();
        },
        0.45f);
}

void UIBaseAni_61::RunLoad(std::function<void()> callBack) {
    engine::Image* bar = loadBar.Get();
    // One third above what OpenAni shows for the same level: level 7 fills to 2/3, level 8 to 3/3.
    // That last quotient is exactly 1, so the comparison below is reliable.
    float end = static_cast<float>(App_61::PlayerLevel() % 3 + 1) / 3.0f;
    bool full = end >= 1;
    engine::Ref<UIBaseAni_61> self(this);
    auto done = [self, full, callBack] {
        UIBaseAni_61* me = self.Get();
        if (!me) return;
        if (auto* audio = App_61::AudioManage_61.get())
            audio->PlayEffect(full ? MusicEnum::jindutiaoman : MusicEnum::jindutiao);
        if (full) {
            engine::Transform* lt = me->loadTrans.Get();
            // The skeletal animation is child 1, so two children are enough here, while the
            // percentage label needs three.
            if (lt && lt->childCount() > 1)
                UIEffects::PlaySkeletonOnce(lt->GetChild(1)->gameObject, "tiaodong");
        }
        // A full bar holds callBack back for 1 s instead of 0.3 s. With the 0.5 s fill that makes
        // 1.5 s or 0.8 s in total.
        me->SetDelay(
            [callBack] {
                if (callBack) callBack();
            },
            full ? 1.0f : 0.3f);
    };
    if (!bar) {
        // No bar to fill: the step still sounds and calls back on time.
        done();
        return;
    }
    // The update callback runs throughout the fill, so it takes Refs and looks both objects up
    // each time. The label is read from the bar's actual fill, which keeps the two in step.
    engine::Ref<engine::Transform> lt(loadTrans.Get());
    engine::Ref<engine::Image> barRef(bar);
    UIEffects::DOFillAmount(bar, end, 0.5f)
        ->OnUpdate([lt, barRef] {
            if (engine::Image* b = barRef.Get())
                UILabel::Set(PercentLabel(lt.Get()), Percent(b->fillAmount()));
        })
        ->OnComplete(done);
}

void UIBaseAni_61::KillBtn() {
    // Stopping the loop midway leaves the button at some scale between its start and 1.1, so it is
    // set back to 1.
    btTween.Kill();
    if (engine::Transform* b = bt.Get()) b->localScale = engine::Vector3::One();
}

void UIBaseAni_61::OnDestroy() {
    // Needed when the screen dies before its queued callbacks lower the lock: they find an empty
    // Ref and return without doing so.
    animLock.ReleaseAll();
}

void UIBaseAni_61::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    UIBase::Deserialize(fields, ctx);
    content = ctx.ResolveComponent<engine::Transform>(fields, "content");
    title = ctx.ResolveComponent<engine::Transform>(fields, "title");
    mask = ctx.ResolveComponent<engine::Image>(fields, "mask");
    doubleBtn = ctx.ResolveComponent<engine::Transform>(fields, "doubleBtn");
    nothanksBtn = ctx.ResolveComponent<engine::Transform>(fields, "nothanksBtn");
    liZi = ctx.ResolveObject(fields, "liZi");
    bglight = ctx.ResolveObject(fields, "bglight");
    loadTrans = ctx.ResolveComponent<engine::Transform>(fields, "loadTrans");
    loadBar = ctx.ResolveComponent<engine::Image>(fields, "loadBar");
    btn_Close = ctx.ResolveObject(fields, "btn_Close");
    bt = ctx.ResolveComponent<engine::Transform>(fields, "bt");
}
