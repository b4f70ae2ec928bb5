/*
 * Flies rewards from a point on the screen into the place that displays them, and shows short text
 * tips. A diamond or coin call finds its target, raises the lock, credits the record, fills a
 * shared Flight and moves the target into the layer; Fly then scatters the icons and sends them
 * on. Flight::Arrive counts the label up at each landing, and the last landing pulses the target
 * and leads to Flight::End, which undoes the setup. Cards follow the same course with a smaller
 * state of their own. Callbacks hold scene objects as Ref, since these can be destroyed in
 * mid-flight.
 */
#include "ui/UIEffect_61.h"

#include <algorithm>
#include <memory>

#include "app/App_61.h"
#include "audio/AudioManage_61.h"
#include "audio/MusicEnum.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateContext.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "ui/IUIFlyTargets.h"
#include "ui/UIEffects.h"
#include "ui/UILabel.h"
#include "ui/UIManager.h"

using engine::Ease;
using engine::Ref;
using engine::Transform;

UIEffect_61::Hooks UIEffect_61::hooks;

void UIEffect_61::ResetHooks() {
    // A fresh Hooks has empty functions, so number texts fall back to DefaultText and the optional
    // notifications are skipped.
    hooks = Hooks{};
}

namespace {
std::string DiamondStr(double v) {
    return UIEffect_61::hooks.GetDiamondStr ? UIEffect_61::hooks.GetDiamondStr(v) : engine::DefaultText(v);
}
std::string JinBiStr(float v) {
    return UIEffect_61::hooks.GetJinBiStr ? UIEffect_61::hooks.GetJinBiStr(v) : engine::DefaultText(v);
}

// The member pointer picks which kind of target to ask for. A null screen passes through
// dynamic_cast as null, so a screen that is not there and one without IUIFlyTargets both give
// nullptr.
Transform* TargetOf(EUITYPE screen, Transform* (IUIFlyTargets::*which)()) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return nullptr;
    auto* targets = dynamic_cast<IUIFlyTargets*>(ui->GetCom<UIBase>(screen));
    return targets ? (targets->*which)() : nullptr;
}
}  // namespace

// The withdraw screen is asked first; the top bar is used only when that gives no target.
Transform* UIEffect_61::FindZuanShiTarget() {
    if (Transform* t = TargetOf(EUITYPE::UIWithdraw_61, &IUIFlyTargets::ZuanShiFlyTarget)) return t;
    return TargetOf(EUITYPE::UIGameTop_61, &IUIFlyTargets::ZuanShiFlyTarget);
}
Transform* UIEffect_61::FindJinBiTarget() {
    return TargetOf(EUITYPE::UIGameTop_61, &IUIFlyTargets::JinBiFlyTarget);
}
Transform* UIEffect_61::FindCardTarget() {
    return TargetOf(EUITYPE::UIGameTop_61, &IUIFlyTargets::CardFlyTarget);
}

// One diamond or coin flight, shared by its tween callbacks.
struct UIEffect_61::Flight : std::enable_shared_from_this<UIEffect_61::Flight> {
    // Picks the number text in Arrive, and in End whether the coin label or the diamond hook is
    // refreshed.
    bool diamonds = true;
    Ref<UIEffect_61> layer;
    Ref<Transform> holder;
    std::string copyTemplate;
    int count = 1;
    Ref<Transform> target;
    Ref<Transform> oldParent;
    Ref<Transform> icon;  // the target's icon, where the copies fly to
    Ref<engine::Text> label;
    engine::Vector3 iconPosition;  // last known, in case the target goes away
    // The balance before this flight's credit; Arrive counts up from here.
    double fromCount = 0;
    double addCount = 0;
    bool isFast = false;
    std::function<void()> cb;
    bool ended = false;

    // Reads the icon's place afresh while it exists and remembers it, so the flight still has
    // somewhere to go afterwards.
    engine::Vector3 Destination() {
        if (Transform* i = icon.Get()) iconPosition = i->position();
        return iconPosition;
    }
    void Arrive(int index);
    void End();
};

void UIEffect_61::Flight::Arrive(int index) {
    // Equal steps, the last icon showing the full new balance.
    double part = count > 1 ? static_cast<double>(index) / (count - 1) : 1.0;
    // With fromCount 100, addCount 60 and count 6 the landings show 100, 112, 124, 136, 148 and
    // 160. A single icon shows 160 at once, and the count test above avoids dividing by zero.
    double value = fromCount + part * addCount;
    UILabel::Set(label.Get(), diamonds ? DiamondStr(value) : JinBiStr(static_cast<float>(value)));
    UIEffects::PlaySound(MusicEnum::diamond_reach);
    if (Transform* t = target.Get()) UIEffects::RestartParticles(t->gameObject);
    // The start delay in Fly grows with the index, so the highest index lands last and stands for
    // the whole flight.
    if (index != count - 1) return;
    Transform* t = target.Get();
    if (!t) {
        End();
        return;
    }
    // The target pulses, then the flight ends. OnKill also runs when the
    // target is destroyed meanwhile, so the lock is always given back.
    auto self = shared_from_this();
    engine::DOTween::Sequence()
        ->Append(engine::DOScale(t, 1.1f, 0.2f))
        ->Append(engine::DOScale(t, 1, 0.1f))
        ->SetTarget(t)
        ->OnKill([self] { self->End(); });
}

// Puts back what the start of the flight changed. The flag is set before the callback runs, so a
// second call does nothing.
void UIEffect_61::Flight::End() {
    if (ended) return;
    ended = true;
    if (Transform* t = target.Get()) t->SetParent(oldParent.Get(), true);
    // Reads the live record instead of this flight's own sum, because the balance may have changed
    // since the flight began. Diamonds get their refresh from the hook below.
    if (!diamonds && App_61::gameData) UILabel::Set(label.Get(), JinBiStr(App_61::gameData->jinBi));
    if (Transform* h = holder.Get()) h->gameObject->SetActive(false);
    // Runs with the target back in its screen and the holder hidden, but before this flight gives
    // up the lock.
    if (cb) cb();
    // When the layer is gone its OnDestroy has already released the lock.
    if (UIEffect_61* l = layer.Get()) l->animLock.Lower();
    if (diamonds && UIEffect_61::hooks.RefreshAllDiamondStr) UIEffect_61::hooks.RefreshAllDiamondStr();
}

// Reuses the child at this index or adds one copy, which stays under the holder for later flights.
// Fly asks in rising order, so missing children are added one by one; passing childCount() forces
// a new copy.
engine::GameObject* UIEffect_61::IconAt(Transform* holder, int index, const std::string& copyTemplate) {
    if (index < holder->childCount()) return holder->GetChild(index)->gameObject;
    std::string name = holder->childCount() > 0 ? holder->GetChild(0)->gameObject->name : "icon";
    engine::GameObject* copy = nullptr;
    if (!copyTemplate.empty() && engine::Resources::Exists(copyTemplate))
        copy = engine::Resources::Instantiate(copyTemplate, holder);
    if (!copy) {
        // No template for copies: an empty stand-in keeps the flight's timing
        // and counting whole; it only shows nothing.
        engine::Log::Warning("UIEffect_61: no copy template \"" + copyTemplate + "\" for " + name);
        copy = engine::GameObject::Create<engine::RectTransform>(name, holder);
    }
    copy->name = name;
    return copy;
}

// Runs two legs per icon: a scatter around the holder, then the move to the target. The holder
// must be set, which both callers check before they build the flight.
void UIEffect_61::Fly(const std::shared_ptr<Flight>& f) {
    Transform* holder = f->holder.Get();
    auto& rnd = engine::Random::Global();
    for (int index = 0; index < f->count; ++index) {
        engine::GameObject* iconObj = IconAt(holder, index, f->copyTemplate);
        iconObj->SetActive(true);
        Transform* it = iconObj->transform();
        // Reused icons still stand where the last flight left them; local zero brings them back to
        // the holder, which is at the start point.
        it->localPosition = engine::Vector3::Zero();
        float x, y;
        if (f->diamonds) {
            x = static_cast<float>(rnd.Range(-180, 180));
            // The shift puts y roughly between -280 and -80, so diamonds scatter to one side of
            // the start, while coins spread around it.
            y = static_cast<float>(rnd.Range(-100, 100)) - 180;
        } else {
            x = static_cast<float>(rnd.Range(-100, 100));
            y = static_cast<float>(rnd.Range(-100, 100));
        }
        Ref<Transform> iconRef(it);
        engine::DOLocalMove(it, {x, y, 0}, f->isFast ? 0.2f : 1.0f)
            ->SetEase(Ease::OutQuad)
            ->OnComplete([f, iconRef, index] {
                Transform* i = iconRef.Get();
                if (!i) return;
                // The destination is read when this leg starts, not when the flight does, so a
                // target that has moved by then is still met. Delays of 0.05 s per index make the
                // icons land in turn: with six, the last lands about 1 + 0.25 + 0.5 = 1.75 s after
                // the start, or 0.95 s when fast.
                engine::DOMove(i, f->Destination(), 0.5f)
                    ->SetEase(Ease::OutQuart)
                    ->SetDelay(0.05f * static_cast<float>(index))
                    ->OnComplete([f, iconRef, index] {
                        if (Transform* ii = iconRef.Get()) ii->gameObject->SetActive(false);
                        f->Arrive(index);
                    });
            });
    }
}

namespace {
// Takes the target out of its screen into the effect layer for the flight.
void LiftTarget(Transform* target, Transform* into) {
    // Without a layer node the target stays in its screen, and End later sets the parent it
    // already has.
    if (into) target->SetParent(into, true);
}
}  // namespace

// Both nodes are checked before the lock, the sound and the credit, so the early return leaves
// nothing to undo.
void UIEffect_61::AddZuanShiEffect(engine::Vector3 fromWordP, float addCount, std::function<void()> cb,
                                   bool isFast) {
    Transform* target = FindZuanShiTarget();
    Transform* holder = zuanShiEfParent.Get();
    if (!target || !holder) {
        engine::Log::Error("没获取到钻石节点");
        return;
    }
    // A fast flight drops only this opening sound; the landing sounds still play.
    if (!isFast) UIEffects::PlaySound(MusicEnum::diamond_get);
    animLock.Raise();
    auto f = std::make_shared<Flight>();
    f->diamonds = true;
    if (GameData* d = App_61::gameData.get()) {
        // Must be read before the credit, or the label would count up from the new balance.
        f->fromCount = d->zuanShi;
        d->zuanShi += addCount;
        d->allZuanShi += addCount;
    }
    // Comes after the credit, so a hook that reads the record sees the new balance.
    if (hooks.OnGetDiamond) hooks.OnGetDiamond();
    f->addCount = addCount;
    f->isFast = isFast;
    f->cb = std::move(cb);
    f->layer = this;
    f->holder = holder;
    f->copyTemplate = zuanShiIconTemplate;
    f->count = std::max(1, zuanShiCount);  // at least one icon, so the flight always ends
    holder->gameObject->SetActive(true);
    f->target = target;
    // Must be taken before LiftTarget changes the parent, as End returns the target there.
    f->oldParent = target->parent();
    f->icon = target->childCount() > 0 ? target->GetChild(0) : target;
    f->label = target->gameObject->GetComponentInChildren<engine::Text>(true);
    // Called only to store the icon's position, so there is a valid one even if the target goes
    // away during the first leg.
    f->Destination();
    LiftTarget(target, tragetContent.Get());
    holder->SetPosition(fromWordP);
    Fly(f);
}

// Same course as the diamond flight, except that empty amounts finish early and the new balance is
// reported as an event.
void UIEffect_61::AddJinBiEffect(engine::Vector3 fromWordP, float addCount, std::function<void()> cb,
                                 bool isFast) {
    Transform* target = FindJinBiTarget();
    Transform* holder = jinBiParent.Get();
    if (!target || !holder) {
        engine::Log::Error("没获取到金币节点");
        return;
    }
    // Nothing to fly: the callback runs at once, with no credit and no lock. The test follows the
    // target check, so without a target even a zero amount runs no callback.
    if (addCount <= 0) {
        if (cb) cb();
        return;
    }
    if (!isFast) UIEffects::PlaySound(MusicEnum::diamond_get);
    animLock.Raise();
    auto f = std::make_shared<Flight>();
    f->diamonds = false;
    if (GameData* d = App_61::gameData.get()) {
        f->fromCount = d->jinBi;
        d->jinBi += addCount;
        // Sends the balance after the credit, not the amount added: 50 plus 10 reports 60.
        if (hooks.SendEvent) hooks.SendEvent("get_coin", engine::DefaultText(d->jinBi));
    }
    f->addCount = addCount;
    f->isFast = isFast;
    f->cb = std::move(cb);
    f->layer = this;
    f->holder = holder;
    f->copyTemplate = jinBiIconTemplate;
    f->count = std::max(1, jinBiCount);
    holder->gameObject->SetActive(true);
    f->target = target;
    f->oldParent = target->parent();
    f->icon = target->childCount() > 0 ? target->GetChild(0) : target;
    f->label = target->gameObject->GetComponentInChildren<engine::Text>(true);
    f->Destination();
    LiftTarget(target, tragetContent.Get());
    holder->SetPosition(fromWordP);
    Fly(f);
}

void UIEffect_61::AddCardEffect(const std::vector<Transform*>& arrCard, std::function<void()> cb) {
    Transform* target = FindCardTarget();
    if (!target) {
        engine::Log::Error("没有找到卡牌节点");
        return;
    }
    animLock.Raise();
    // The state the card callbacks share. It needs no label or counts, and its End can run only
    // once, like that of Flight.
    struct CardFlight {
        Ref<UIEffect_61> layer;
        Ref<Transform> target, oldParent;
        std::function<void()> cb;
        bool ended = false;
        void End() {
            if (ended) return;
            ended = true;
            if (Transform* t = target.Get()) t->SetParent(oldParent.Get(), true);
            if (cb) cb();
            if (UIEffect_61* l = layer.Get()) l->animLock.Lower();
        }
    };
    auto f = std::make_shared<CardFlight>();
    f->layer = this;
    f->target = target;
    f->oldParent = target->parent();
    f->cb = std::move(cb);
    LiftTarget(target, tragetContent.Get());

    std::vector<Transform*> cards;
    // Null entries are dropped first, so that the last flag below falls on a card that really
    // flies.
    for (Transform* c : arrCard)
        if (c) cards.push_back(c);
    if (cards.empty()) {
        // Nothing to fly: end at once rather than hold the lock for ever.
        f->End();
        return;
    }
    // Read once, after the lift, and used for all cards.
    const engine::Vector3 dest = target->position();
    for (size_t i = 0; i < cards.size(); ++i) {
        Transform* card = cards[i];
        // The parent is remembered before the card moves into the layer, so the card can go home
        // once it has landed.
        Ref<Transform> cardRef(card), back(card->parent());
        card->SetParent(transform(), true);
        bool last = i + 1 == cards.size();
        engine::DOScale(card, 0.4f, 0.5f);
        engine::DOMove(card, dest, 0.5f)->OnComplete([f, cardRef, back, last] {
            UIEffects::PlaySound(MusicEnum::skin_reach);
            if (Transform* c = cardRef.Get()) {
                c->SetParent(back.Get(), true);
                c->gameObject->SetActive(false);
            }
            // The cards start together and take equally long, so the final one in the list closes
            // the flight.
            if (!last) return;
            Transform* t = f->target.Get();
            if (!t) {
                f->End();
                return;
            }
            engine::DOTween::Sequence()
                ->Append(engine::DOScale(t, 1.1f, 0.2f))
                ->Append(engine::DOScale(t, 1, 0.1f))
                ->SetTarget(t)
                ->OnKill([f] { f->End(); });
        });
    }
}

// Takes a translation key or plain text. Tips do not touch the animation lock, and several can be
// on screen together, each with its own object.
void UIEffect_61::ShowStrTip(const std::string& str) {
    Transform* content = strTipContent.Get();
    if (!content) {
        engine::Log::Error("UIEffect_61: no strTipContent for the tip " + str);
        return;
    }
    engine::GameObject* tip = nullptr;
    // Takes the first hidden tip; a visible one is still playing and is left alone.
    for (int i = 0; i < content->childCount() && !tip; ++i)
        if (!content->GetChild(i)->gameObject->activeSelf()) tip = content->GetChild(i)->gameObject;
    if (!tip) tip = IconAt(content, content->childCount(), strTipTemplate);
    std::string shown = hooks.GetValue ? hooks.GetValue(str) : str;
    UILabel::Set(tip->GetComponentInChildren<engine::Text>(true), shown);
    Transform* t = tip->transform();
    t->SetAsLastSibling();
    tip->SetActive(true);
    // A reused tip was left at full scale and at y 350, so both are reset before the tweens start.
    t->localScale = engine::Vector3::Zero();
    t->localPosition = {0, 150, 0};
    Ref<engine::GameObject> tipRef(tip);
    // Grows for 0.5 s, waits 0.8 s and rises from y 150 to 350 in 0.5 s, about 1.8 s in all.
    // Hiding the tip at the end makes it free for reuse.
    engine::DOTween::Sequence()
        ->Append(engine::DOScale(t, 1, 0.5f)->SetEase(Ease::OutBack))
        ->AppendInterval(0.8f)
        ->Append(engine::DOLocalMoveY(t, 150 + 200, 0.5f)->SetEase(Ease::Linear))
        ->AppendCallback([tipRef] {
            if (engine::GameObject* g = tipRef.Get()) g->SetActive(false);
        })
        ->SetTarget(t);
}

// The holders stay hidden until a flight switches them on.
void UIEffect_61::OnEnter() {
    UIBase::OnEnter();
    if (Transform* t = zuanShiEfParent.Get()) t->gameObject->SetActive(false);
    if (Transform* t = jinBiParent.Get()) t->gameObject->SetActive(false);
}

void UIEffect_61::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    UIBase::MyClick(btnTag, obj);
}

// Flights still under way cannot lower the lock once the layer is gone, so it is released here.
void UIEffect_61::OnDestroy() {
    animLock.ReleaseAll();
}

// Counts and template paths keep their present values as defaults. The keys must match the
// templates letter for letter, "tragetContent" included.
void UIEffect_61::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    UIBase::Deserialize(fields, ctx);
    zuanShiCount = ctx.Int(fields, "zuanShiCount", zuanShiCount);
    jinBiCount = ctx.Int(fields, "jinBiCount", jinBiCount);
    zuanShiEfParent = ctx.ResolveComponent<Transform>(fields, "zuanShiEfParent");
    jinBiParent = ctx.ResolveComponent<Transform>(fields, "jinBiParent");
    tragetContent = ctx.ResolveComponent<Transform>(fields, "tragetContent");
    strTipContent = ctx.ResolveComponent<Transform>(fields, "strTipContent");
    zuanShiIconTemplate = ctx.String(fields, "zuanShiIconTemplate", zuanShiIconTemplate);
    jinBiIconTemplate = ctx.String(fields, "jinBiIconTemplate", jinBiIconTemplate);
    strTipTemplate = ctx.String(fields, "strTipTemplate", strTipTemplate);
}
