#pragma once
// One item row of the skin exchange: the item's picture, name (and description
// when it has one), its pieces against the count that completes it, and the
// claim button that offers more pieces for a rewarded ad (UIMorePieces_61).
// The button and its cool-down are redrawn every second while the row lives:
// five piece ads per item a day, at least 300 s apart.

#include <string>

#include "app/GameData.h"
#include "economy/UIConfigData.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "ui/BaseUI_61.h"

class UISkinExchangeChild_61 : public BaseUI_61 {
public:
    std::string skinUrl = "UIRes/WZRes/skin/";
    SkinExchangeChild data;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> hasDirectNode;  // layout with the description
    engine::Ref<engine::GameObject> noDirectNode;   // layout without
    engine::Ref<engine::Text> title, noDirectorTitle, content;
    engine::Ref<engine::Image> progress;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::GameObject> btnClain;  // the button object named "btnClaim"
    engine::Ref<engine::GameObject> clainTextNode;
    engine::Ref<engine::Text> cdTime;

    // The item's pieces record in GameData::dicSkinCount (made when missing).
    SkinChildData& localData();

    void Refresh(const SkinExchangeChild& item);
    // The claim button, its label or its cool-down, as of now.
    void RefreshClaim();
    // "12.3/75": the count cut (not rounded) to one decimal.
    static std::string ProgressText(float count, float need);

    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    void OnEnable() override;
    void OnDisable() override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

private:
    void ArmRefresh();
    bool bound = false;
    bool armed = false;
};
