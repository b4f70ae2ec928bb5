/*
 * Offers the level's diamonds either as they are or multiplied by a roll, pays them once, and
 * moves the game to the next level. Declining goes straight to GetMore, while a free or ad roll
 * passes through Roll, RollAni, ShowFanBei and AfterRoll before it gets there. toIndex, chosen
 * before the strips move, decides the multiplier, the stopping point and the effects. willGet is
 * the amount to pay and must have its final value before GetMore, whose paid flag shuts out a
 * second payout.
 */
#include "economy/popups/UIDiamondMore_61.h"

#include <cstdlib>

#include "app/App_61.h"
#include "audio/AudioManage_61.h"
#include "audio/MusicEnum.h"
#include "economy/WZManage_61.h"
#include "economy/popups/PopupFlights.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasTweens.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/resources/TemplateContext.h"
#include "engine/tween/TransformTweens.h"
#include "gameplay/ScreenLookup.h"
#include "sdk/game/SDKManager.h"
#include "ui/UIEffects.h"
#include "ui/UILabel.h"
#include "ui/UIManager.h"

using engine::Ease;
using engine::Ref;

namespace {
// Asked anew at each use, because the gift can open or close between set-up, entry and closing.
bool GiftOpen() {
    return ScreenLookup::OpenBase(EUITYPE::UIGift_61) != nullptr;
}
}  // namespace

// An index outside kCells falls back to cell 0. The name is built from the multiplier's text, so
// each multiplier in the table needs a sprite named that way.
std::string UIDiamondMore_61::FanBeiSprite(int cell) {
    if (cell < 0 || cell >= static_cast<int>(kCells.size())) cell = 0;
    return std::string(kFanBeiFolder) + "x" + engine::DefaultText(kCells[cell].multiplier);
}

float UIDiamondMore_61::MultipliedAmount(float amount, float multiplier) {
    // The product is a 32-bit float, as both factors are (0.7 × 2.5 is 1.75
    // there, 1.7499999… in double). "Cut to the decimals shown" is read as the
    // diamond text's own rounding to that many decimals (half away from zero),
    // not a truncation: the text is formatted and read back, so the new amount
    // is exactly what the label says.
    const float product = amount * multiplier;
    std::string text = WZManage_61::GetDiamondStr(static_cast<double>(product));
    return std::strtof(text.c_str(), nullptr);
}

void UIDiamondMore_61::Init(const engine::Params& params) {
    SetUp(params);
}

// Runs once per opening, from Init or, when that was not called, from OnEnter; the setUp flag
// keeps OnEnter from repeating it and losing the continuation.
void UIDiamondMore_61::SetUp(const engine::Params& params) {
    setUp = true;
    if (GiftOpen() && WZManage_61::screens.closeGift) WZManage_61::screens.closeGift();
    closeCb = params.Get<engine::Action>(0);
    willGet = WZManage_61::GetLevelDiamond(false);
    UILabel::Set(willGetText.Get(), "+" + engine::DefaultText(willGet));
    SetDelay([] { UIEffects::PlaySound(MusicEnum::reward_show); }, 0.5f);
}

void UIDiamondMore_61::OnEnter() {
    // Opened without a parameter list (the debug panel): no continuation, but
    // the level's diamonds all the same.
    if (!setUp) SetUp(engine::Params());
    UIBaseAni_61::OnEnter();
    const bool free = WZManage_61::GetDiamondMoreIsFree();
    for (auto* btn : {chouJiangBtn.Get(), chouJiangBtnFree.Get(), closeBtn.Get()}) SetState(btn, false, true);
    // Either the free button shows alone, or the ad button together with the decline button, so a
    // free roll cannot be declined by closeBtn.
    if (engine::Transform* t = chouJiangBtn.Get()) t->gameObject->SetActive(!free);
    if (engine::Transform* t = closeBtn.Get()) t->gameObject->SetActive(!free);
    if (engine::Transform* t = chouJiangBtnFree.Get()) t->gameObject->SetActive(free);
    if (engine::GameObject* g = oneNode.Get()) g->SetActive(false);
    if (engine::Image* img = fanBeiImg.Get()) img->gameObject->SetActive(false);
    if (GiftOpen() && WZManage_61::screens.pauseGiftMove) WZManage_61::screens.pauseGiftMove();
    // A free roll offers no ad, so no ad placement is reported as shown.
    if (!free) {
        SDKManager::OnUIShow(RewardAdsType::doubleDollar);
        SDKManager::OnUIShow(FullAdsType::noDouble);
    }
}

void UIDiamondMore_61::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnNoThanks") {
        // Pays at once, without a roll. The event is sent afterwards, so its balance includes the
        // diamonds if they were credited as the flight started; the roll branches report the
        // balance before the payout.
        GetMore(false);
        CloseAllBtn();
        TrackUp("2");
    } else if (btnTag == "btnMore") {
        // The paid flag is set only when the roll has finished. Until then the disabled buttons
        // are what keeps a second press from starting another roll.
        CloseAllBtn();
        // Must come before Roll, which reads the count: the first free press takes it from 0 to 1,
        // and Roll picks kFirstFreeCell on exactly 1.
        WZManage_61::Data().diamondMoreFreeCount += 1;
        Roll();
        GrayBtns();
        TrackUp("1");
    } else if (btnTag == "btnAdMore") {
        Ref<UIDiamondMore_61> self(this);
        SDKManager::OnAdClick(RewardAdsType::doubleDollar, engine::Action([self] {
                                  UIDiamondMore_61* me = self.Get();
                                  // A late reward for a screen that is gone or already paying is void.
                                  if (!me || me->paid) return;
                                  me->CloseAllBtn();
                                  me->TrackUp("1");
                                  me->Roll();
                                  me->GrayBtns();
                              }));
    } else {
        UIBaseAni_61::MyClick(btnTag, obj);
    }
}

void UIDiamondMore_61::TrackUp(const char* how) {
    WZManage_61::SendEvent("diamond_up", how, engine::DefaultText(WZManage_61::Data().zuanShi));
}

// Settles the result before anything moves; the animation only travels to it.
void UIDiamondMore_61::Roll() {
    std::vector<float> weights;
    // Pushed in table order, so the index that comes back can be used on kCells directly.
    for (const Cell& c : kCells) weights.push_back(c.weight);
    toIndex = WZManage_61::GetWeightIndex(weights);
    // The player's very first free roll is the big one.
    if (WZManage_61::Data().diamondMoreFreeCount == 1) toIndex = kFirstFreeCell;
    engine::Log::Warning("倍数:" + engine::DefaultText(kCells[toIndex].multiplier));
    RollAni();
}

void UIDiamondMore_61::RollAni() {
    UIEffects::PlaySound(MusicEnum::diamond_roll);
    // One full strip is 1 in uv units, split into ninths. Cell 3 therefore stops 3/9, about 0.333,
    // further than cell 0, after the same number of turns. Changing the number of cells on the
    // strip means changing the 9.
    const float endX = turns + kCellZeroOffset + static_cast<float>(toIndex) / 9.0f;
    Ref<UIDiamondMore_61> self(this);
    auto settled = [self] {
        UIDiamondMore_61* me = self.Get();
        if (!me) return;
        if (auto* audio = App_61::AudioManage_61.get()) audio->TapMIDIUM();
        // oneNode belongs to cell 0 alone and stays hidden for any other result.
        if (engine::GameObject* g = me->oneNode.Get()) g->SetActive(me->toIndex == 0);
        me->SetDelay(
            [self] {
                if (UIDiamondMore_61* m = self.Get()) m->ShowFanBei();
            },
            0.4f);
    };
    // Marks the first strip present, which alone carries the completion callback. Both strips run
    // equally long, so a callback on each would play the result twice.
    bool first = true;
    for (engine::RawImage* strip : {rollBar.Get(), rollbackBar.Get()}) {
        if (!strip) continue;
        strip->uvRect.y = 0;
        strip->uvRect.width = 1;
        strip->uvRect.height = 1;
        auto* tw = engine::DOUvRectX(strip, endX, kRollTime)->SetEase(Ease::OutBack, 0.1f);
        if (first) tw->OnComplete(settled);
        first = false;
    }
    // No strip in the template: the roll still takes its time.
    if (first) SetDelay(settled, kRollTime);
}

// Drops the multiplier image into place and goes on to AfterRoll when it lands. Without an image
// AfterRoll runs at once, so the payout does not depend on the template having one.
void UIDiamondMore_61::ShowFanBei() {
    engine::Image* img = fanBeiImg.Get();
    if (!img) {
        AfterRoll();
        return;
    }
    img->SetSprite(FanBeiSprite(toIndex));
    img->SetNativeSize();
    img->gameObject->SetActive(true);
    engine::Transform* t = img->transform();
    // Saved before the image is raised by 50, as the drop has to end at the template's position.
    const engine::Vector3 place = t->localPosition;
    t->localPosition = place + engine::Vector3(0, 50, 0);
    t->localScale = engine::Vector3(2, 2, 2);
    engine::DOScale(t, 1, 0.5f)->SetEase(Ease::OutBounce);
    Ref<UIDiamondMore_61> self(this);
    engine::DOLocalMove(t, place, 0.5f)->SetEase(Ease::OutBounce)->OnComplete([self] {
        if (UIDiamondMore_61* me = self.Get()) me->AfterRoll();
    });
}

// Turns the roll into the amount to pay. With 2 diamonds and a multiplier of 3 the label counts
// from 2 to 6, and GetMore pays 6.
void UIDiamondMore_61::AfterRoll() {
    const Cell& cell = kCells[toIndex];
    const float from = willGet;
    const float to = MultipliedAmount(willGet, cell.multiplier);
    Ref<engine::Text> label(willGetText.Get());
    JumpScoreEffect(nullptr, from, to, 0.5f, 0, {}, [label](float v) {
        UILabel::Set(label.Get(), "+" + WZManage_61::GetDiamondStr(static_cast<double>(v)));
    });
    // Has to precede GetMore, which pays willGet; the running label does not change the stored
    // amount.
    willGet = to;

    // A cell whose spine index lies past the end of arrSpine just plays no animation; the payout
    // follows all the same.
    if (cell.spine < static_cast<int>(arrSpine.size()))
        if (engine::SkeletonAnimation* spine = arrSpine[cell.spine].Get()) {
            spine->gameObject->SetActive(true);
            spine->SetAnimation(0, cell.animation, false);
            Ref<engine::GameObject> spineObj(spine->gameObject);
            SetDelay(
                [spineObj] {
                    if (engine::GameObject* g = spineObj.Get()) g->SetActive(false);
                },
                cell.showTime);
        }
    GetMore(true);
}

// The common end of both roads. After the flight it runs RunLoad, raises the level, closes the
// pop-up and only then calls the continuation; isGetMore matters only for the ad at the end.
void UIDiamondMore_61::GetMore(bool isGetMore) {
    if (paid) return;
    paid = true;
    engine::Transform* from = zuanShiNode.Get() ? zuanShiNode.Get() : transform();
    Ref<UIDiamondMore_61> self(this);
    PopupFlights::Diamonds(
        from->position(), willGet,
        [self, isGetMore] {
            UIDiamondMore_61* me = self.Get();
            if (!me) return;
            me->RunLoad([self, isGetMore] {
                UIDiamondMore_61* m = self.Get();
                if (!m) return;
                // Raised before the continuation runs, so next() and the five-star check after it
                // already see the new level.
                WZManage_61::Data().level += 1;
                engine::Action next = m->closeCb;
                m->CloseAni([next, isGetMore] {
                    next();
                    if (GiftOpen() && WZManage_61::screens.restoreGiftMove)
                        WZManage_61::screens.restoreGiftMove();
                    // The five-star screen takes precedence: a player who declined the roll gets
                    // either that screen or the ad, not both.
                    if (WZManage_61::GetIsFiveStar()) {
                        if (UIManager* ui = UIManager::Instance()) ui->OpenUI(EUITYPE::UIFiveStar_61);
                    } else if (!isGetMore) {
                        // Declining the roll costs a full-screen ad.
                        SDKManager::OnAdClick(FullAdsType::noDouble);
                    }
                });
            });
        },
        false);
}

// Takes the buttons out of use but leaves their look alone; GrayBtns changes the look, and only
// the roll branches call it.
void UIDiamondMore_61::CloseAllBtn() {
    if (engine::GameObject* g = anniuLG.Get()) g->SetActive(false);
    for (engine::Button* b : gameObject->GetComponentsInChildren<engine::Button>(true)) b->SetEnabled(false);
    KillBtn();
}

void UIDiamondMore_61::GrayBtns() {
    for (auto* btn : {chouJiangBtn.Get(), chouJiangBtnFree.Get(), closeBtn.Get()}) SetState(btn, true, true);
}

void UIDiamondMore_61::Deserialize(const nlohmann::json& f, engine::TemplateContext& ctx) {
    UIBaseAni_61::Deserialize(f, ctx);
    chouJiangBtn = ctx.ResolveComponent<engine::Transform>(f, "chouJiangBtn");
    chouJiangBtnFree = ctx.ResolveComponent<engine::Transform>(f, "chouJiangBtnFree");
    closeBtn = ctx.ResolveComponent<engine::Transform>(f, "closeBtn");
    anniuLG = ctx.ResolveObject(f, "anniuLG");
    willGetText = ctx.ResolveComponent<engine::Text>(f, "willGetText");
    zuanShiNode = ctx.ResolveComponent<engine::Transform>(f, "zuanShiNode");
    rollBar = ctx.ResolveComponent<engine::RawImage>(f, "rollBar");
    rollbackBar = ctx.ResolveComponent<engine::RawImage>(f, "rollbackBar");
    oneNode = ctx.ResolveObject(f, "oneNode");
    fanBeiImg = ctx.ResolveComponent<engine::Image>(f, "fanBeiImg");
    // Cells refer to these animations by index, so the template's order must match the spine
    // numbers in kCells. Clearing first keeps a second read from shifting them.
    arrSpine.clear();
    for (auto* s : ctx.ResolveComponents<engine::SkeletonAnimation>(f, "arrSpine")) arrSpine.emplace_back(s);
}
