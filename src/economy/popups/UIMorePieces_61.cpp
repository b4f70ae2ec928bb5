/*
 * Offers a fixed number of pieces of one item and adds them when the ad callback runs. Init looks
 * the item up by title and has to come before OpenAni, which works out willGet from it, shows it
 * and plays a staged entrance with the buttons locked. A claim adds that stored willGet, so the
 * player gets the number on the label, then closes the screen and runs closeCb. The close button
 * leaves without running closeCb.
 */
#include "economy/popups/UIMorePieces_61.h"

#include "app/App_61.h"
#include "audio/AudioManage_61.h"
#include "audio/MusicEnum.h"
#include "economy/MyUIJson.h"
#include "economy/WZManage_61.h"
#include "engine/canvas/CanvasTweens.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/resources/TemplateContext.h"
#include "engine/tween/TransformTweens.h"
#include "sdk/game/SDKManager.h"
#include "ui/UIEffects.h"
#include "ui/UILabel.h"

using engine::Ease;
using engine::Ref;

namespace {
void Transparent(engine::Graphic* g) {
    if (g) g->color.a = 0;
}
}  // namespace

// The result is the position in turnEffect. A grade other than S or A, an empty one included,
// gives 2.
int UIMorePieces_61::GradeIndex(const std::string& grade) {
    if (grade == "S") return 0;
    if (grade == "A") return 1;
    return 2;
}

// An unknown title is logged and data stays as it was. With an empty title there, OpenAni shows 0
// and does not ask WZManage_61 for a count.
void UIMorePieces_61::Init(const engine::Params& params) {
    const std::string title = params.GetString(0);
    if (const SkinExchangeChild* item = MyUIJson::config.SkinExchangeChild.get(title))
        data = *item;
    else
        engine::Log::Error("UIMorePieces_61: no item \"" + title + "\" in SkinExchangeChild");
    closeCb = params.Get<engine::Action>(1);
    SDKManager::OnUIShow(RewardAdsType::getExtraSkin);
}

void UIMorePieces_61::OnEnter() {
    SetDelay([] { UIEffects::PlaySound(MusicEnum::reward_show); }, 0.5f);
    UIBaseAni_61::OnEnter();
}

// Everything is put in its starting state first, then each step queues the next: the title at
// once, the second text and the button at 0.15 s, the pieces at 0.45 s, and at 0.75 s the lock is
// released and cb runs.
void UIMorePieces_61::OpenAni(std::function<void()> cb) {
    if (engine::Transform* t = titleTra.Get()) t->localScale = engine::Vector3(1.5f, 1.5f, 1.5f);
    Transparent(titleText.Get());
    Transparent(antiTitleText.Get());
    engine::CanvasGroup* btnGroup = nullptr;
    if (engine::Transform* b = confirmBtn.Get()) {
        b->localScale = engine::Vector3(0.5f, 0.5f, 0.5f);
        btnGroup = UIEffects::EnsureGroup(b->gameObject);
        btnGroup->alpha = 0;
    }
    // Only x is flattened, so the later DOScaleX opens the piece row sideways from its middle line
    // at full height.
    if (engine::Transform* d = debrisTra.Get()) d->localScale = engine::Vector3(0, 1, 1);
    if (engine::Image* img = ShowImg.Get()) {
        Transparent(img);
        if (!data.piecesImg.empty()) img->SetSprite("UIRes/WZRes/pieces/" + data.piecesImg);
    }
    // Worked out once here and kept, because the claim reads willGet again after the ad and must
    // add what was shown.
    willGet = data.title.empty() ? 0 : WZManage_61::GetProduceSkinCount(data);
    UILabel::Set(debrisText.Get(), engine::DefaultText(willGet));

    // Until the button has faded in, a press would hit an invisible button.
    animLock.Raise();
    Ref<UIMorePieces_61> self(this);
    Ref<engine::CanvasGroup> group(btnGroup);
    if (engine::Transform* t = titleTra.Get()) engine::DOScale(t, 1, 0.3f);
    if (engine::Text* t = titleText.Get()) engine::DOFade(t, 1, 0.3f);
    UIEffects::PlaySound(MusicEnum::skin_show);
    const int grade = GradeIndex(data.grade);
    // A template may hold fewer effects than there are grades. With two entries, grade 2 finds
    // none and the screen opens without one.
    if (grade < static_cast<int>(turnEffect.size()))
        if (engine::GameObject* fx = turnEffect[grade].Get()) fx->SetActive(true);
    SetDelay(
        [self, group, cb] {
            UIMorePieces_61* me = self.Get();
            if (!me) return;
            if (engine::Text* t = me->antiTitleText.Get()) engine::DOFade(t, 1, 0.3f);
            if (engine::CanvasGroup* g = group.Get()) engine::DOFade(g, 1, 0.3f)->SetEase(Ease::OutCubic);
            if (engine::Transform* b = me->confirmBtn.Get()) engine::DOScale(b, 1, 0.3f);
            me->SetDelay(
                [self, cb] {
                    UIMorePieces_61* m = self.Get();
                    if (!m) return;
                    if (engine::Transform* d = m->debrisTra.Get()) engine::DOScaleX(d, 1, 0.3f);
                    if (engine::Image* img = m->ShowImg.Get()) engine::DOFade(img, 1, 0.3f);
                    m->SetDelay(
                        [self, cb] {
                            // Pairs with the Raise above. The button's own fade ended at 0.45 s,
                            // but presses stay locked until the pieces have appeared too.
                            if (UIMorePieces_61* done = self.Get()) done->animLock.Lower();
                            if (cb) cb();
                        },
                        0.3f);
                },
                0.3f);
        },
        0.15f);
}

void UIMorePieces_61::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnClaim") {
        Ref<UIMorePieces_61> self(this);
        SDKManager::OnAdClick(RewardAdsType::getExtraSkin, engine::Action([self] {
                                  UIMorePieces_61* me = self.Get();
                                  // The ad callback may come after the screen is gone, or more
                                  // than once. Setting rewarded before the credit lets only the
                                  // first call add pieces.
                                  if (!me || me->rewarded) return;
                                  me->rewarded = true;
                                  WZManage_61::OnSkinAdWatched(me->data.title);
                                  WZManage_61::AddSkinCount(me->data.title, me->willGet);
                                  // Copied out so that the callback given to CloseAni can run it
                                  // without reaching back into this screen.
                                  engine::Action after = me->closeCb;
                                  me->CloseAni([after] { after(); });
                              }));
    } else if (btnTag == "btnClose") {
        CloseAni(nullptr);
    } else {
        UIBaseAni_61::MyClick(btnTag, obj);
    }
}

void UIMorePieces_61::Deserialize(const nlohmann::json& f, engine::TemplateContext& ctx) {
    UIBaseAni_61::Deserialize(f, ctx);
    titleTra = ctx.ResolveComponent<engine::Transform>(f, "titleTra");
    titleText = ctx.ResolveComponent<engine::Text>(f, "titleText");
    antiTitleText = ctx.ResolveComponent<engine::Text>(f, "antiTitleText");
    confirmBtn = ctx.ResolveComponent<engine::Transform>(f, "confirmBtn");
    // Emptied first, so reading the fields again does not append a second set and shift the grade
    // positions.
    turnEffect.clear();
    for (engine::Transform* t : ctx.ResolveComponents<engine::Transform>(f, "turnEffect"))
        turnEffect.emplace_back(t->gameObject);
    ShowImg = ctx.ResolveComponent<engine::Image>(f, "ShowImg");
    debrisTra = ctx.ResolveComponent<engine::Transform>(f, "debrisTra");
    debrisText = ctx.ResolveComponent<engine::Text>(f, "debrisText");
}
