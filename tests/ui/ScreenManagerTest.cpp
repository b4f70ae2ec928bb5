/*
 * Checks how the screen manager opens, orders, focuses and closes screens. Opening puts a screen
 * under its layer's root and into that layer's list, and the focus is then chosen again; closing
 * takes it out of the list and either parks or destroys it. Probe screens write their lifecycle
 * calls into the shared Steps() log, so the order of calls can be compared as a list. Tests clear
 * that log before the part they want to look at, since it keeps growing otherwise.
 */
#include "UiTestSupport.h"

using namespace uitest;
using S = std::vector<std::string>;

namespace {

class ScreenManagerTest : public UiTest {};

TEST_F(ScreenManagerTest, OpenPlacesTheScreenOnItsLayerAndGivesItTheFocus) {
    ui->OpenUI(EUITYPE::MainGamePanel);
    auto* panel = Screen(EUITYPE::MainGamePanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->gameObject->name, "MainGamePanel") << "no (Clone) in the name";
    EXPECT_EQ(panel->transform()->parent()->gameObject->name, "MainRoot");
    EXPECT_EQ(ui->CurrentUI(), panel);
    // Without parameters there is no Init call; a fresh screen enters first and receives the focus
    // afterwards.
    EXPECT_EQ(Steps(), (S{"MainGamePanel:OnEnter", "MainGamePanel:OnResume"}));

    // Open again: nothing at all happens.
    Steps().clear();
    // The screen is already visible, so the new parameter is dropped too and no Init delivers the
    // 7.
    ui->OpenUI(EUITYPE::MainGamePanel, engine::Params::Of(7));
    EXPECT_TRUE(Steps().empty());
    EXPECT_EQ(Names(EUILEVELTYPE::Main), (S{"MainGamePanel"}));
    EXPECT_EQ(panel->transform()->parent()->childCount(), 1);

    // Parameters reach Init before OnEnter.
    ui->OpenUI(EUITYPE::UIOrderTip_61, engine::Params::Of(std::string("order"), 3));
    auto* tip = Screen<ProbeScreen>(EUITYPE::UIOrderTip_61);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->received.GetInt(1), 3);
    // The new screen is fully entered before the focus moves, and the old screen is paused before
    // the new one resumes, so two screens never hold the focus together here.
    EXPECT_EQ(Steps(), (S{"UIOrderTip_61:Init", "UIOrderTip_61:OnEnter", "MainGamePanel:OnPause",
                          "UIOrderTip_61:OnResume"}));
}

TEST_F(ScreenManagerTest, LayerListsOrderBySiblingIndex) {
    struct Case {
        const char* what;
        std::vector<EUITYPE> open;
        S expected;
        const char* focus;
        S drawn;  // bottom first: a larger index on top, whatever the opening order
    };
    // A new screen goes before the first entry whose index is at or above its own, or to the front
    // if there is none. In the last case UIGuide_61 (5) is alone, UIGift_61 (0) goes before it,
    // and MainGamePanel (1) passes the 0 and stops before the 5, giving 0, 1, 5.
    const Case cases[] = {
        // MainGamePanel 1, UIGuide_61 5, UIGift_61 0, SuccessPanel 1.
        {"higher index goes in front",
         {EUITYPE::MainGamePanel, EUITYPE::UIGuide_61},
         {"UIGuide_61", "MainGamePanel"},
         "UIGuide_61",
         {"MainGamePanel", "UIGuide_61"}},
        {"lower index also goes in front",
         {EUITYPE::MainGamePanel, EUITYPE::UIGift_61},
         {"UIGift_61", "MainGamePanel"},
         "UIGift_61",
         {"UIGift_61", "MainGamePanel"}},
        {"equal index: the last opened first",
         {EUITYPE::MainGamePanel, EUITYPE::SuccessPanel},
         {"SuccessPanel", "MainGamePanel"},
         "SuccessPanel",
         {"MainGamePanel", "SuccessPanel"}},
        {"inserted before the first with an index at or above its own",
         {EUITYPE::UIGuide_61, EUITYPE::UIGift_61, EUITYPE::MainGamePanel},
         {"UIGift_61", "MainGamePanel", "UIGuide_61"},
         "UIGift_61",
         {"UIGift_61", "MainGamePanel", "UIGuide_61"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (EUITYPE id : c.open) ui->OpenUI(id);
        EXPECT_EQ(Names(EUILEVELTYPE::Main), c.expected);
        ASSERT_NE(ui->CurrentUI(), nullptr);
        // The focus follows the front of the list, not what is drawn on top: in the second case
        // UIGift_61 has the focus while MainGamePanel covers it.
        EXPECT_EQ(ui->CurrentUI()->gameObject->name, c.focus);
        EXPECT_EQ(Drawn(EUILEVELTYPE::Main), c.drawn);
        for (EUITYPE id : c.open) ui->CloseUI(id);
        // The cases share one manager and reuse the same screens, so a leftover entry would shift
        // the order in the next case.
        EXPECT_TRUE(Names(EUILEVELTYPE::Main).empty());
    }
}

TEST_F(ScreenManagerTest, FocusSearchSkipsThePopLayer) {
    ui->OpenUI(EUITYPE::MainGamePanel);
    ui->OpenUI(EUITYPE::UIFiveStar_61);  // Pop
    EXPECT_EQ(ui->CurrentUI(), Screen(EUITYPE::MainGamePanel));
    // The Pop screen enters without an OnResume, and MainGamePanel gets no OnPause, so opening it
    // leaves the focus untouched.
    EXPECT_EQ(Steps(), (S{"MainGamePanel:OnEnter", "MainGamePanel:OnResume", "UIFiveStar_61:OnEnter"}));
    EXPECT_EQ(Names(EUILEVELTYPE::Pop), (S{"UIFiveStar_61"}));

    // Tip is searched before Main; the paused screen's decorations switch off.
    ui->OpenUI(EUITYPE::UIOrderTip_61);
    EXPECT_EQ(ui->CurrentUI(), Screen(EUITYPE::UIOrderTip_61));
    auto* deco = Screen(EUITYPE::MainGamePanel)->arrList[0].Get();
    EXPECT_FALSE(deco->activeSelf());

    // Closing the focused screen resumes the next one before its own exit.
    Steps().clear();
    ui->CloseUI(EUITYPE::UIOrderTip_61);
    // The closing screen is still alive while the next one resumes; its OnExit comes last.
    EXPECT_EQ(Steps(), (S{"UIOrderTip_61:OnPause", "MainGamePanel:OnResume", "UIOrderTip_61:OnExit"}));
    EXPECT_TRUE(deco->activeSelf());
    EXPECT_EQ(Screen(EUITYPE::UIOrderTip_61), nullptr) << "Destroy close forgets the screen";
    Frame();
    // The manager forgets the screen at once, but the object itself is only looked for after a
    // frame, when the destroy has taken effect.
    EXPECT_EQ(engine::GameObject::Find("UIOrderTip_61"), nullptr);
}

TEST_F(ScreenManagerTest, HideCloseParksAndReopenKeepsTheOldState) {
    ui->OpenUI(EUITYPE::MainGamePanel);
    auto* panel = Screen<ProbeScreen>(EUITYPE::MainGamePanel);
    ui->CloseUI(panel);
    EXPECT_EQ(Screen(EUITYPE::MainGamePanel), panel);
    // A parked screen stays registered and active and only changes its parent, which is why a
    // lookup still finds it although it has lost the focus.
    EXPECT_EQ(panel->transform()->parent()->gameObject->name, "HideRoot");
    EXPECT_TRUE(panel->gameObject->activeSelf()) << "parking does not deactivate";
    EXPECT_EQ(ui->CurrentUI(), nullptr);

    Steps().clear();
    ui->OpenUI(EUITYPE::MainGamePanel, engine::Params::Of(42));
    EXPECT_EQ(Steps(), (S{"MainGamePanel:OnResume"})) << "no Init, no OnEnter for a parked screen";
    // The 42 never arrives, because only Init hands parameters over and a parked screen skips it.
    // New data for such a screen has to reach it some other way.
    EXPECT_TRUE(panel->received.Empty());
    EXPECT_EQ(panel->transform()->parent()->gameObject->name, "MainRoot");
}

TEST_F(ScreenManagerTest, EdgeCasesOfClosing) {
    // A screen its own code switched off is only taken out of the list.
    ui->OpenUI(EUITYPE::UIGuide_61);
    auto* guide = Screen(EUITYPE::UIGuide_61);
    // Switching the object off directly bypasses the manager, which still has the screen in its
    // list and in focus.
    guide->gameObject->SetActive(false);
    Steps().clear();
    ui->CloseUI(EUITYPE::UIGuide_61);
    // The close stops early for an inactive screen: it is paused and taken off the list, but there
    // is no OnExit, no parking and no destroy.
    EXPECT_EQ(Steps(), (S{"UIGuide_61:OnPause"}));
    EXPECT_EQ(Screen(EUITYPE::UIGuide_61), guide) << "stays registered";
    EXPECT_TRUE(Names(EUILEVELTYPE::Main).empty());

    // Closing it again: not visible, warned, and the rest of the close runs.
    guide->gameObject->SetActive(true);
    // Active again but no longer in the list, the screen now gets past the early stop. The missing
    // entry only causes the warning, and the close goes on to unregister the screen.
    ui->CloseUI(EUITYPE::UIGuide_61);
    EXPECT_TRUE(log.Has("RemoveVisibleUIObj UIGuide_61 not in VisibleList"));
    EXPECT_EQ(Screen(EUITYPE::UIGuide_61), nullptr);

    // An identifier without a screen, and a screen without a template.
    ui->CloseUI(EUITYPE::UIBonus_61);
    ui->OpenUI(EUITYPE::UIBonus_61);
    // A failed open must leave nothing registered, and the log has to name the screen that could
    // not be made.
    EXPECT_EQ(Screen(EUITYPE::UIBonus_61), nullptr);
    EXPECT_TRUE(log.Contains("UIBonus_61"));
}

TEST_F(ScreenManagerTest, ShippedTemplatesOpen) {
    ui->OpenUI(EUITYPE::UITest);
    ui->OpenUI(EUITYPE::UIEffect_61);
    ASSERT_NE(Screen(EUITYPE::UITest), nullptr);
    auto* fx = Screen<UIEffect_61>(EUITYPE::UIEffect_61);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform()->parent()->gameObject->name, "PopRoot");
    EXPECT_FALSE(fx->zuanShiEfParent->gameObject->activeSelf());
    // The effect screen was opened last, yet the focus stays with UITest because the effect layer
    // sits under PopRoot, which the focus search skips.
    EXPECT_EQ(ui->CurrentUI(), Screen(EUITYPE::UITest)) << "the effect layer never takes the focus";
    // A screen can open and still report a problem on the way, so the whole log is searched for
    // errors.
    for (const auto& e : log.Entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
}

TEST_F(ScreenManagerTest, MissingCameraOrRootsFallBackToTheRootObject) {
    engine::Object::Destroy(ui->gameObject);
    // The fixture's manager has to be gone before a second one is set up.
    Frame();
    auto* bare = engine::GameObject::Create<engine::RectTransform>("BareRoot");
    bare->AddComponent<UIRoot>();
    // No frame runs before the log is checked, so the manager looks for its camera while it is
    // being added. The UIRoot is put on the object first.
    auto* m = bare->AddComponent<UIManager>();
    EXPECT_TRUE(log.Has("找不到UI相机"));
    EXPECT_EQ(m->UICamera(), nullptr);
    m->OpenUI(EUITYPE::MainGamePanel);
    // With no layer roots below it, the object that carries the manager becomes the parent, so the
    // screen still opens.
    EXPECT_EQ(m->GetCom<UIBase>(EUITYPE::MainGamePanel)->transform()->parent(), bare->transform());
}

}  // namespace
