#pragma once
// The top bar over the game while the reward features are on: coin and
// diamond balances (the targets the reward flights land in), the level
// progress towards the next chest, a small showcase of buttons taking turns
// every 3 s, and the ways into the redeem screens and the settings.
// Template parts: "jinBi", "zuanShi" (labels), "zuanShiNode", "jinBiNode",
// "cardNode", "topNode", "btnZuanSi" (transforms), "arrBtnAni" (list),
// "progressImg" (Filled image) and, optionally, "boxIcon" (the chest at the
// end of the progress bar, which jumps when a chest is earned).

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Callback.h"
#include "ui/IGuideTargets.h"
#include "ui/IUIFlyTargets.h"
#include "ui/UIBase.h"

class UIGameTop_61 : public UIBase, public IUIFlyTargets, public IGuideTargets {
public:
    engine::Ref<engine::Text> jinBi;
    engine::Ref<engine::Text> zuanShi;
    engine::Ref<engine::Transform> zuanShiNode;
    engine::Ref<engine::Transform> jinBiNode;
    engine::Ref<engine::Transform> cardNode;
    engine::Ref<engine::Transform> topNode;
    std::vector<engine::Ref<engine::Transform>> arrBtnAni;
    int aniIndex = 0;
    engine::Ref<engine::Transform> btnZuanSi;
    engine::Ref<engine::Image> progressImg;
    engine::Ref<engine::Transform> boxIcon;

    static constexpr float ShowcaseStep = 3.0f;  // seconds each showcase button stays
    static constexpr float ShowcaseScaleTime = 0.15f;

    void OnEnter() override;
    void RefreshJinBi();
    void RefreshProgress();
    // Runs cb at once; the bar meanwhile fills towards the level just reached
    // and, when that earned a chest, fills up and the chest jumps.
    void BoxProgressAnction(engine::Action cb);
    void ShowGift() {}
    void EnAbleAllButton();
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;

    engine::Transform* ZuanShiFlyTarget() override { return zuanShiNode.Get(); }
    engine::Transform* JinBiFlyTarget() override { return jinBiNode.Get(); }
    engine::Transform* CardFlyTarget() override { return cardNode.Get(); }
    // The guide's first step points at the diamond button.
    engine::Transform* GuideTarget(std::string_view field) override {
        return field == "btnZuanSi" ? btnZuanSi.Get() : nullptr;
    }

    // The bar when it is open (exists and is shown in its layer), else none.
    static UIGameTop_61* Shown();
    // Fills the economy's and the level flow's top-bar slots with this screen's steps.
    static void InstallHooks();

    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

private:
    void PlayShowcase();
};
