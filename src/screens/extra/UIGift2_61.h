#pragma once
// The gift pop-up: a chest and the gift's diamonds. The first two gifts are
// claimed for free, later ones after a rewarded ad (placement giftAD); the
// diamonds are credited by the effect layer's flight, which starts at zuanShiP.
// The game is paused while it is open. Template parts beside those of the
// animated pop-up:
//   { "type": "UIGift2_61", "willGetText": "@Panel/Count/Text", "baoXiang": "@Panel/Chest",
//     "zuanShiP": "@Panel/Count/Icon", "countNode": "@Panel/Count", "btnAdClaim":
//     "@Panel/Buttons/btnAdClaim", "btnClaim": "@Panel/Buttons/btnClaim", "yan": "@Panel/Smoke",
//     "nothanksBtn": "@Panel/btnClose" }

#include "engine/canvas/SkeletonAnimation.h"
#include "engine/canvas/Text.h"
#include "ui/UIBaseAni_61.h"

class UIEffect_61;

class UIGift2_61 : public UIBaseAni_61 {
public:
    float willGet = 0;  // diamonds this gift gives
    engine::Ref<engine::Text> willGetText;
    engine::Ref<engine::SkeletonAnimation> baoXiang;
    engine::Ref<engine::Transform> zuanShiP;
    engine::Ref<engine::Transform> countNode;
    engine::Ref<engine::GameObject> btnAdClaim;
    engine::Ref<engine::GameObject> btnClaim;
    engine::Ref<engine::GameObject> yan;

    // Preference keys shared with the level flow's gift offer.
    static std::string GiftKey(int level) { return "Gift_" + std::to_string(level + 1); }
    static constexpr const char* BoxLevelKey = "BoxLevel";

    void OnEnter() override;
    void OnExit() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

private:
    void ShowChest();
    // The effect layer when it has a diamond counter to fly to (logged when not).
    static UIEffect_61* FlightLayer();
    // Records the claim (a free one also counts in giftCount), credits willGet
    // through the diamond flight and closes when the flight is over.
    void Claim(bool countFree);
    bool claimed = false;
};
