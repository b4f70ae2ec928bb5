/*
 * Runs a screen of chests in rounds: OnEnter records the layout, Refresh lays the chests out,
 * OpenBox plays one opening and shows UICongrats_61, and AfterReward either starts the next round
 * or closes. arrBaoXiang, arrBaoXiangInitP and arrStatu share one index, which is passed through
 * the whole chain of callbacks. A chest's state goes from free or needAd to hid and never back,
 * and the buttons are switched from that state. Delayed steps hold the pop-up by Ref and stop when
 * it is gone.
 */
#include "economy/popups/UIBonus_61.h"

#include "app/App_61.h"
#include "audio/AudioManage_61.h"
#include "audio/MusicEnum.h"
#include "economy/WZManage_61.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/resources/TemplateContext.h"
#include "engine/tween/TransformTweens.h"
#include "sdk/game/SDKManager.h"
#include "ui/UIEffects.h"
#include "ui/UIManager.h"

using engine::Ease;
using engine::Ref;
using engine::Transform;

namespace {
// A missing parent or a child index past the end is ignored, so a chest with fewer children than
// expected does no harm here. Callers pass fixed indices from 0 up; a negative one is not checked.
void SetChildActive(Transform* parent, int child, bool active) {
    if (parent && child < parent->childCount()) parent->GetChild(child)->gameObject->SetActive(active);
}
}  // namespace

void UIBonus_61::Init(const engine::Params& params) {
    closeCb = params.Get<engine::Action>(0);
}

// Must run before Refresh or OpenBox, as both index the position and state arrays filled here.
// Refresh is the callback of OpenAni, so the chests get their buttons and scale from there.
void UIBonus_61::OnEnter() {
    UIBase::OnEnter();
    SetDelay([] { UIEffects::PlaySound(MusicEnum::reward_show); }, 0.5f);
    arrBaoXiangInitP.clear();
    arrStatu.clear();
    for (size_t i = 0; i < arrBaoXiang.size(); ++i) {
        Transform* chest = arrBaoXiang[i].Get();
        // A missing chest still gets an entry, since skipping it would shift the positions of the
        // chests after it.
        arrBaoXiangInitP.push_back(chest ? chest->localPosition : engine::Vector3::Zero());
        arrStatu.push_back(BtnStatu::free);
        // The chests hold still while the pop-up lands, then start bobbing.
        if (engine::SkeletonAnimation* spine = Spine(static_cast<int>(i))) {
            spine->timeScale = 0;
            // The animation may be destroyed within the second, so the delayed step keeps a Ref
            // and looks it up again.
            Ref<engine::SkeletonAnimation> ref(spine);
            SetDelay(
                [ref] {
                    if (engine::SkeletonAnimation* s = ref.Get()) s->timeScale = 1;
                },
                1.0f);
        }
    }
    Ref<UIBonus_61> self(this);
    OpenAni([self] {
        if (UIBonus_61* me = self.Get()) me->Refresh();
    });
    SDKManager::OnUIShow(FullAdsType::noGetBox);
}

engine::SkeletonAnimation* UIBonus_61::Spine(int index) const {
    if (index < 0 || index >= static_cast<int>(arrBaoXiang.size())) return nullptr;
    Transform* chest = arrBaoXiang[index].Get();
    return chest ? chest->gameObject->GetComponentInChildren<engine::SkeletonAnimation>(true) : nullptr;
}

// Climbs from the pressed button through its parents until one of them is a chest, so a button may
// sit at any depth below it. A null button, or one outside all chests, gives -1, which OpenBox and
// the ad branch both reject.
int UIBonus_61::ChestOf(engine::GameObject* button) const {
    for (Transform* t = button ? button->transform() : nullptr; t; t = t->parent())
        for (size_t i = 0; i < arrBaoXiang.size(); ++i)
            if (arrBaoXiang[i].Get() == t) return static_cast<int>(i);
    return -1;
}

// At most one of the two buttons is on: the ad button for needAd, the free one for free, and
// neither for hid.
void UIBonus_61::SetChestButtons(int index) {
    Transform* chest = arrBaoXiang[index].Get();
    BtnStatu s = arrStatu[index];
    SetChildActive(chest, 1, s == BtnStatu::needAd);
    SetChildActive(chest, 2, s == BtnStatu::free);
}

// Can run once per round, because it sets every value from the saved layout and arrStatu instead
// of adjusting what is on screen.
void UIBonus_61::Refresh() {
    // The ad offer is reported only after a first opening, as no chest is in needAd before that.
    if (hasOpenCount > 0) SDKManager::OnUIShow(RewardAdsType::getExtraBox);
    for (size_t i = 0; i < arrBaoXiang.size(); ++i) {
        Transform* chest = arrBaoXiang[i].Get();
        if (!chest) continue;
        // The saved position is restored before the opened chest is lowered, so the offset never
        // adds up. A chest saved at y 100 sits at 60 after every Refresh, not at 60 and then 20.
        chest->localPosition = arrBaoXiangInitP[i];
        if (arrStatu[i] == BtnStatu::hid) {
            // An opened chest stays, smaller and lower, beside the others.
            engine::DOScale(chest, 0.85f, 0.3f)->SetEase(Ease::Linear);
            chest->localPosition = chest->localPosition - engine::Vector3(0, 40, 0);
        } else {
            engine::DOScale(chest, 1, 0.3f)->SetEase(Ease::Linear);
        }
        SetChestButtons(static_cast<int>(i));
        // Takes the opened look off again, which OpenBox switched on for the chest of the last
        // round.
        if (engine::SkeletonAnimation* spine = Spine(static_cast<int>(i)))
            for (int c = 0; c < 3; ++c) SetChildActive(spine->transform(), c, false);
    }
    if (Transform* t = title.Get()) engine::DOScale(t, 1, 0.3f);
    if (Transform* b = btnContinue.Get()) {
        // The button stays at zero scale until OpenBox has set isShowContinue, so the player
        // cannot leave by it before opening a chest.
        if (isShowContinue)
            engine::DOScale(b, 1, 0.3f);
        else
            b->localScale = engine::Vector3::Zero();
    }
}

// Starts the opening and returns at once; the rest runs in nested delays. The move ends at 0.5 s,
// the three sounds play at 1.0, 1.7 and 2.4 s, and UICongrats_61 opens at 2.5 s. Its continuation
// calls AfterReward with the same index.
void UIBonus_61::OpenBox(int index) {
    if (index < 0 || index >= static_cast<int>(arrBaoXiang.size()) || arrStatu[index] == BtnStatu::hid)
        return;
    Transform* chest = arrBaoXiang[index].Get();
    if (!chest) return;
    hasOpenCount += 1;
    // Held through the whole opening and lowered once, just before the reward screen opens. A new
    // way out of the chain for a living pop-up would have to lower it too.
    animLock.Raise();
    isShowContinue = true;
    // Set before the animation starts, so a second press or a late ad reward for this chest is
    // turned away by the check at the top.
    arrStatu[index] = BtnStatu::hid;
    SetChestButtons(index);

    UIEffects::PlaySound(MusicEnum::chest_moving);
    engine::SkeletonAnimation* spine = Spine(index);
    if (spine) UIEffects::PlaySkeletonOnce(spine->gameObject, "tiaodong");
    chest->SetAsLastSibling();  // opens in front of the others
    Ref<UIBonus_61> self(this);
    Ref<engine::SkeletonAnimation> spineRef(spine);
    // Without an openP node the chest opens where it stands; the tween still runs its 0.5 s, and
    // the chain hangs on its end.
    engine::Vector3 dest = openP ? openP->position() : chest->position();
    engine::DOMove(chest, dest, 0.5f)->SetEase(Ease::Linear)->OnComplete([self, spineRef, index] {
        UIBonus_61* me = self.Get();
        if (!me) return;
        me->SetDelay(
            [self, spineRef, index] {
                UIBonus_61* m = self.Get();
                if (!m) return;
                UIEffects::PlaySound(MusicEnum::ChestOpen[0]);
                m->SetDelay([] { UIEffects::PlaySound(MusicEnum::ChestOpen[1]); }, 0.7f);
                m->SetDelay([] { UIEffects::PlaySound(MusicEnum::ChestOpen[2]); }, 1.4f);
                m->SetDelay(
                    [self, spineRef, index] {
                        UIBonus_61* b = self.Get();
                        if (!b) return;
                        engine::SkeletonAnimation* s = spineRef.Get();
                        SetChildActive(s ? s->transform() : nullptr, 0, true);
                        b->animLock.Lower();
                        if (UIManager* ui = UIManager::Instance())
                            ui->OpenUI(EUITYPE::UICongrats_61,
                                       engine::Params::Of(engine::Action([self, index] {
                                           if (UIBonus_61* bb = self.Get()) bb->AfterReward(index);
                                       })));
                        b->SetDelay(
                            [spineRef] {
                                engine::SkeletonAnimation* s2 = spineRef.Get();
                                SetChildActive(s2 ? s2->transform() : nullptr, 2, true);
                            },
                            0.3f);
                    },
                    1.5f);
            },
            0.5f);
    });

    for (size_t i = 0; i < arrBaoXiang.size(); ++i) {
        if (static_cast<int>(i) == index) continue;
        if (Transform* other = arrBaoXiang[i].Get()) engine::DOScale(other, 0, 0.2f);
        // The first opening uses up the free choice. With three chests the states go from free,
        // free, free to hid, needAd, needAd; chests that are already hid are left alone.
        if (arrStatu[i] == BtnStatu::free) arrStatu[i] = BtnStatu::needAd;
    }
    if (Transform* t = title.Get()) engine::DOScale(t, 0, 0.2f);
    if (Transform* b = btnContinue.Get()) engine::DOScale(b, 0, 0.2f);
    WZManage_61::SendEvent("extra_bonus", std::to_string(hasOpenCount),
                           engine::DefaultText(WZManage_61::Data().zuanShi));
}

// Runs from the reward screen's continuation, after the rewards have been claimed there. With
// three chests, the first two calls lead back to the chest choice and the third closes the pop-up.
void UIBonus_61::AfterReward(int index) {
    if (hasOpenCount == static_cast<int>(arrBaoXiang.size())) {
        engine::Action next = closeCb;
        CloseAni([next] { next(); });
        return;
    }
    // The chest was left at openP. It goes back to its own place at zero scale, so that Refresh
    // makes it grow in with the others.
    if (Transform* chest = arrBaoXiang[index].Get()) {
        chest->localPosition = arrBaoXiangInitP[index];
        chest->localScale = engine::Vector3::Zero();
    }
    Refresh();
}

void UIBonus_61::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnOpen") {
        OpenBox(ChestOf(obj));
    } else if (btnTag == "btnAdOpen") {
        int index = ChestOf(obj);
        if (index < 0) return;
        Ref<UIBonus_61> self(this);
        // The index is fixed before the ad starts. By the time the reward arrives the pop-up may
        // be gone or the chest already open, so both are checked again.
        SDKManager::OnAdClick(RewardAdsType::getExtraBox, engine::Action([self, index] {
                                  UIBonus_61* me = self.Get();
                                  if (!me || me->arrStatu[index] == BtnStatu::hid) return;
                                  me->hasLookAd = true;
                                  me->OpenBox(index);
                              }));
    } else if (btnTag == "btnContinue") {
        if (!hasLookAd) SDKManager::OnAdClick(FullAdsType::noGetBox);
        // The action is copied into the closing callback, which then does not need the pop-up to
        // be still there.
        engine::Action next = closeCb;
        CloseAni([next] { next(); });
    } else {
        UIBaseAni_61::MyClick(btnTag, obj);
    }
}

void UIBonus_61::Deserialize(const nlohmann::json& f, engine::TemplateContext& ctx) {
    UIBaseAni_61::Deserialize(f, ctx);
    // Cleared first, so reading the fields again does not append the chests twice.
    arrBaoXiang.clear();
    for (Transform* t : ctx.ResolveComponents<Transform>(f, "arrBaoXiang")) arrBaoXiang.emplace_back(t);
    baoXiangParent = ctx.ResolveComponent<Transform>(f, "baoXiangParent");
    openP = ctx.ResolveComponent<Transform>(f, "openP");
    btnContinue = ctx.ResolveComponent<Transform>(f, "btnContinue");
}
