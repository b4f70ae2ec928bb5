#pragma once
// The full-screen page with one tab and one sliding page per chosen game,
// shared by the redeem list and the skin exchange. Tab i and page i are child i
// of btnParent and pageParent; missing ones are made from the templates the
// first ones came from. Template fields on top of the page base:
//   "gameBg": "@Bg", "btnParent": "@Body/Tabs", "pageParent": "@Body/Pages",
//   "tabTemplate": "UIPrefabs/Economy/GameTab", "pageTemplate": "UIPrefabs/Withdraw/Page"
// The whole set-up runs on entry, so these screens close with Destroy and
// every opening starts again on the middle tab.

#include <string>
#include <vector>

#include "economy/UIConfigData.h"
#include "engine/canvas/Image.h"
#include "ui/UIBaseAniFull_61.h"

class UIGameTabs_61 : public UIBaseAniFull_61 {
public:
    std::string gameUrl = "UIRes/WZRes/";
    int selectIndex = 1;  // the middle one of three tabs
    float pageOneWidth = 852;
    std::vector<engine::Ref<engine::Transform>> arrGameBtn;
    std::vector<engine::Ref<engine::Transform>> arrPage;
    std::vector<SkinExchange> arrGame;  // the game of each tab
    engine::Ref<engine::Image> gameBg;
    engine::Ref<engine::Transform> btnParent;   // child 0: the tab model
    engine::Ref<engine::Transform> pageParent;  // child 0: the page model
    std::string tabTemplate = "UIPrefabs/Economy/GameTab";
    std::string pageTemplate;

    // Makes the selection; `initial` places the pages at once, otherwise the
    // new page slides in from the side of the old one in 0.3 s.
    void SelectTab(int t, bool initial);
    engine::Transform* SelectedPage() const;

    void OnExit() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

protected:
    // Tabs and pages for GameData::arrSelectSkinId, then the initial selection.
    void BuildTabsAndPages();
    // Fills page i for its game.
    virtual void BindPage(int index, engine::Transform* page, const SkinExchange& game) = 0;
};
