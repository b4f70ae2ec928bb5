/*
 * Presents a diamond gift and credits it once. OnEnter fixes the amount, chooses the free or the
 * ad button and schedules the chest; a press leads to Claim, directly or from the ad's callback.
 * Claim sets claimed, asks FlightLayer for a usable effect layer, records the claim and starts the
 * flight, whose end closes the pop-up. If no flight is possible, it closes with nothing recorded
 * in BoxLevel or giftCount.
 */
#include "screens/extra/UIGift2_61.h"

#include "app/App_61.h"
#include "audio/AudioManage_61.h"
#include "audio/MusicEnum.h"
#include "economy/WZManage_61.h"
#include "engine/core/NumberText.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/TemplateContext.h"
#include "engine/tween/TransformTweens.h"
#include "gameplay/MainManager.h"
#include "sdk/game/SDKManager.h"
#include "ui/UIEffect_61.h"
#include "ui/UIEffects.h"
#include "ui/UIManager.h"

using namespace engine;

void UIGift2_61::OnEnter() {
    UIBaseAni_61::OnEnter();
    GameData& data = WZManage_61::Data();
    MainManager::GameState = GameState::Pause;
    // The mark is made when the gift is shown, not when it is claimed, so closing it unclaimed
    // leaves the mark too. Level 4 writes the key "Gift_5".
    PlayerPrefs::SetFloat(GiftKey(data.level), 1);

    SetDelay([] { UIEffects::PlaySound(MusicEnum::reward_show); }, 0.5f);

    // A zero scale keeps the chest out of sight until ShowChest restores it.
    if (baoXiang) baoXiang->transform()->localScale = Vector3::Zero();
    // Read once and kept, so the amount on the label is the amount Claim credits.
    willGet = WZManage_61::GetGiftDiamond();
    if (willGetText) willGetText->SetText("+" + DefaultText(willGet));

    if (Transform* count = countNode.Get()) {
        // Only the width starts at 0, so the count unfolds sideways, 2 s after opening.
        count->localScale = Vector3(0, 1, 1);
        DOScale(count, 1.0f, 0.3f)->SetDelay(2.0f);
    }

    const bool free = WZManage_61::GetGiftIsFree();
    UIEffects::SetActive(btnClaim, free);
    UIEffects::SetActive(btnAdClaim, !free);
    // The refusal button is offered beside the ad button and hidden for a free gift.
    if (Transform* no = nothanksBtn.Get()) no->gameObject->SetActive(!free);
    if (yan) yan->SetActive(false);

    // The two delays add up to 0.7 s; ShowChest waits another 0.3 s before showing yan, about 1 s
    // after opening.
    SetDelay([this] { SetDelay([this] { ShowChest(); }, 0.1f); }, 0.6f);

    if (!free) SDKManager::OnUIShow(RewardAdsType::giftAD);
}

void UIGift2_61::ShowChest() {
    if (SkeletonAnimation* chest = baoXiang.Get()) {
        chest->transform()->localScale = Vector3::One();
        // "animation3" plays once, then the queued "animation2" loops.
        chest->SetAnimation(0, "animation3", false);
        chest->AddAnimation(0, "animation2", true);
    }
    SetDelay(
        [this] {
            if (yan) yan->SetActive(true);
            UIEffects::PlaySound(MusicEnum::downBox);
        },
        0.3f);
}

UIEffect_61* UIGift2_61::FlightLayer() {
    UIManager* ui = UIManager::Instance();
    UIEffect_61* fx = ui ? ui->GetCom<UIEffect_61>(EUITYPE::UIEffect_61) : nullptr;
    if (!fx || !UIEffect_61::FindZuanShiTarget()) {
        // Without a diamond counter to fly to nothing would be credited, and a
        // free gift has no other way out: count nothing and let the game go on.
        Log::Error("UIGift2_61: no diamond counter to credit the gift to; the gift is dropped");
        return nullptr;
    }
    return fx;
}

void UIGift2_61::Claim(bool countFree) {
    // Set before anything else, so further presses while the diamonds fly cannot credit the gift
    // again.
    claimed = true;
    UIEffect_61* fx = FlightLayer();
    if (!fx) {
        CloseAni(nullptr);
        return;
    }
    GameData& data = WZManage_61::Data();
    // Recorded only once a flight is certain, so a dropped gift does not use up a free claim.
    PlayerPrefs::SetInt(BoxLevelKey, data.level);
    if (countFree) data.giftCount += 1;
    // Without zuanShiP the flight starts from the pop-up's own position.
    Vector3 from = zuanShiP ? zuanShiP->position() : transform()->position();
    // The flight can outlast the pop-up, so the callback holds a Ref and checks it instead of
    // using this.
    Ref<UIGift2_61> self(this);
    fx->AddZuanShiEffect(from, willGet, [self] {
        if (UIGift2_61* s = self.Get()) s->CloseAni(nullptr);
    });
}

void UIGift2_61::MyClick(const std::string& btnTag, GameObject* obj) {
    if (btnTag == "btnClaim") {
        if (!claimed) Claim(true);
        return;
    }
    if (btnTag == "btnAdClaim") {
        if (claimed) return;
        Ref<UIGift2_61> self(this);
        SDKManager::OnAdClick(RewardAdsType::giftAD, Action([self] {
                                  // The pop-up may have been closed while the ad played.
                                  UIGift2_61* s = self.Get();
                                  // claimed is tested again because it may have changed since the
                                  // press. An ad claim passes false and leaves giftCount as it
                                  // was.
                                  if (s && !s->claimed) s->Claim(false);
                              }));
        return;
    }
    if (btnTag == "btnClose") {
        CloseAni(nullptr);
        return;
    }
    UIBaseAni_61::MyClick(btnTag, obj);
}

void UIGift2_61::OnExit() {
    UIBaseAni_61::OnExit();
    MainManager::GameState = GameState::Start;
}

void UIGift2_61::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    // The base class reads its own fields; nothanksBtn is an inherited member and is not resolved
    // below.
    UIBaseAni_61::Deserialize(f, ctx);
    willGetText = ctx.ResolveComponent<Text>(f, "willGetText");
    baoXiang = ctx.ResolveComponent<SkeletonAnimation>(f, "baoXiang");
    zuanShiP = ctx.ResolveComponent<Transform>(f, "zuanShiP");
    countNode = ctx.ResolveComponent<Transform>(f, "countNode");
    btnAdClaim = ctx.ResolveObject(f, "btnAdClaim");
    btnClaim = ctx.ResolveObject(f, "btnClaim");
    yan = ctx.ResolveObject(f, "yan");
}
