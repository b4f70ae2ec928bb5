// The debug panel: shown only with the debug switch, its rows, the level jump,
// balances, language switches, the forced reward switch and the numbers test.

#include "ScreensFixture.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/canvas/Screen.h"
#include "screens/extra/TestUi_61.h"
#include "ui/UIEffect_61.h"

namespace extra_test {
namespace {

// Build has to come first in a test, because it sets the debug switch before the panel is
// instantiated and then lets one frame pass. Run works the panel by row name, and the tests read
// the outcome from the player record, the panel's own fields and the static settings.
class DebugPanelTest : public ScreensTest {
protected:
    TestUi_61* panel = nullptr;

    void Build(bool debugSwitch) {
        WZManage_61::debugConfig.isTestForceBtn = debugSwitch;
        // The panel is instantiated straight under the UI root and not opened through the
        // UIManager, so the fixture keeps its own pointer to it.
        engine::GameObject* g = engine::Resources::Instantiate(
            "UIPrefabs/Debug/TestUi_61", rig.root->FindInChildren("UIRoot")->transform());
        ASSERT_NE(g, nullptr);
        panel = g->GetComponent<TestUi_61>();
        Frame();
    }
    engine::GameObject* Row(const std::string& name) {
        const auto& names = TestUi_61::config;
        // A name's position in config is also its row's child index under parent. A name that is
        // not in config would give an index one past the last row.
        const int k = static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
        return panel->parent->GetChild(k)->gameObject;
    }
    // Types `input` into the row of `name` and presses its button, panel shown.
    void Run(const std::string& name, const std::string& input) {
        // Two runs can follow each other: the panel folds away after a run, so btnTest is pressed
        // again when the content is hidden.
        if (!panel->content->activeSelf()) Press(panel, "btnTest");
        Advance(0.3f);
        engine::GameObject* row = Row(name);
        row->GetComponentInChildren<engine::InputField>(true)->SetText(input);
        // The path needs two names: the row object has its own, while the button inside it is
        // called after the config entry.
        Press(panel, "Content/Rows/" + row->name + "/" + name);
        Advance(0.3f);
    }
};

TEST_F(DebugPanelTest, ThePanelExistsOnlyWithTheDebugSwitch) {
    Build(false);
    // With the switch off the object is still created and found; it is its active flag that hides
    // it.
    EXPECT_FALSE(panel->gameObject->activeSelf());
}

TEST_F(DebugPanelTest, EveryNameGetsARowWithItsButton) {
    Build(true);
    ASSERT_TRUE(panel->gameObject->activeSelf());
    ASSERT_EQ(panel->parent->childCount(), static_cast<int>(TestUi_61::config.size()));
    for (size_t k = 0; k < TestUi_61::config.size(); ++k) {
        engine::Transform* row = panel->parent->GetChild(static_cast<int>(k));
        // The button has to be child 0 and carry the config name, since Run builds its press path
        // from that name.
        EXPECT_EQ(row->GetChild(0)->gameObject->name, TestUi_61::config[k]);
        EXPECT_EQ(row->gameObject->FindChild("Label")->GetComponent<engine::Text>()->text(),
                  TestUi_61::config[k]);
    }
    EXPECT_EQ(panel->language->text(), "multi-en");
}

TEST_F(DebugPanelTest, TheLevelJumpBuildsTheTwelfthLevel) {
    Build(true);
    Run("选关", "12");
    // The typed number counts from one and the record from zero, so 12 is stored as level 11 while
    // currentLevelIndex reads 12.
    EXPECT_EQ(data().level, 11);
    EXPECT_EQ(MainManager::Instance()->currentLevelIndex, 12);
    EXPECT_EQ(panel->configDic.at("选关"), 12);
    EXPECT_EQ(
        Row("选关")->transform()->GetChild(0)->gameObject->GetComponentInChildren<engine::Text>(true)->text(),
        "选关:12");
    EXPECT_FALSE(panel->content->activeSelf()) << "the panel folds away after a run";
}

TEST_F(DebugPanelTest, BadNumbersCountAsZeroAndNeverStoreANegativeLevel) {
    Build(true);
    // Starting from 6 makes a wrong write visible: a stored 0 or -1 would differ from it.
    data().level = 6;
    struct Case {
        const char* input;
        bool logsParseError;
    };
    // Blank inputs become 0 silently, while "abc" and "1e999", which is beyond the range of a
    // double, become 0 with a logged error.
    for (const Case c : {Case{"abc", true}, Case{"", false}, Case{"  ", false}, Case{"1e999", true}}) {
        SCOPED_TRACE(c.input);
        // Without this the error logged for "abc" would still be found in the next case, which
        // expects none.
        log.Clear();
        Run("选关", c.input);
        EXPECT_EQ(panel->configDic.at("选关"), 0);
        EXPECT_EQ(log.Contains("was not in a correct format"), c.logsParseError);
        EXPECT_EQ(data().level, 6) << "level number 0 builds nothing";
    }
}

TEST_F(DebugPanelTest, BalancesAreAddedThroughTheFlightAndTheRecord) {
    Build(true);
    // The flight needs the top bar open, since that holds the diamond counter it ends at.
    ui->OpenUI(EUITYPE::UIGameTop_61);
    Run("添加钻石", "500");
    // The burst starts in the middle of the screen, not at its bottom-left corner.
    auto* fx = ui->GetCom<UIEffect_61>(EUITYPE::UIEffect_61);
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(ui->UIRoot.Get(), nullptr);
    const engine::Vector2 from = engine::RectTransformUtility::WorldToScreenPoint(
        ui->UIRoot->GetUICamera(), fx->zuanShiEfParent->position());
    EXPECT_NEAR(from.x, engine::Screen::width / 2.0f, 1);
    EXPECT_NEAR(from.y, engine::Screen::height / 2.0f, 1);
    // Gives the flight time to finish before the balance is read.
    Advance(3);
    EXPECT_NEAR(data().zuanShi, 500, 1e-9);
    Run("添加金币", "1200000");
    EXPECT_EQ(data().jinBi, 1200000);
    // A negative input subtracts: 1200000 - 200000 leaves 1000000.
    Run("添加金币", "-200000");
    EXPECT_EQ(data().jinBi, 1000000);
}

TEST_F(DebugPanelTest, LanguagesCycleAndTheListSwitches) {
    Build(true);
    // Starting from "fil", the first press gives "en" and the second "es", which shows the cycle
    // returning to the start of its order.
    Localization::curLanguage = "fil";
    Press(panel, "btnTest");
    Advance(0.3f);
    Press(panel, "Content/Top/btnLanguage");
    Advance(0.3f);
    EXPECT_EQ(Localization::curLanguage, "en");
    EXPECT_EQ(panel->language->text(), "multi-en");
    Press(panel, "Content/Top/btnLanguage");
    Advance(0.3f);
    EXPECT_EQ(Localization::curLanguage, "es");
    EXPECT_EQ(engine::PlayerPrefs::GetString(Localization::kPrefKey), "es");

    // Setting the list's value switches the language within the call, with no press or frame
    // needed; index 13 is "ar".
    panel->chooseLanguage->SetValue(13);
    EXPECT_EQ(Localization::curLanguage, "ar");
    EXPECT_EQ(panel->language->text(), "multi-ar");
    Localization::curLanguage = "en";
}

TEST_F(DebugPanelTest, TheRewardSwitchForcesTheOppositeAndThenFlips) {
    Build(true);
    WZManage_61::isForecOpen.reset();  // the fixture forces the features off for level builds
    ASSERT_FALSE(WZManage_61::isForecOpen.has_value());
    const bool current = WZManage_61::wzIsOpen();
    Run("网赚开关", "");
    ASSERT_TRUE(WZManage_61::isForecOpen.has_value());
    EXPECT_EQ(*WZManage_61::isForecOpen, !current);
    // The level code reads its own copy of the forced value, so both have to change together.
    EXPECT_EQ(LevelHooks::isForecOpen, WZManage_61::isForecOpen);
    Run("网赚开关", "");
    EXPECT_EQ(*WZManage_61::isForecOpen, current);
}

TEST_F(DebugPanelTest, TheNumbersTestListsTheThresholdsAndClearsAfterTwentySeconds) {
    Build(true);
    engine::PlayerPrefs::SetFloat("9000", 1);
    Run("数值测试", "");
    // The checks below treat this text as lines of the form "9000---...", joined by newlines with
    // none at the end.
    const std::string info = panel->txt_diamInfo->text();
    EXPECT_EQ(info.rfind("9000---", 0), 0u) << "a stale key from an earlier run is cleared first";
    EXPECT_NE(info.find("9990---"), std::string::npos);
    EXPECT_EQ(info.back() == '\n', false);
    for (const std::string& key : TestUi_61::str) {
        const bool listed = info.find(key + "---") != std::string::npos;
        // Checks both directions: a listed threshold must have its key stored, and an unlisted one
        // must not.
        EXPECT_EQ(engine::PlayerPrefs::HasKey(key), listed) << key;
    }
    EXPECT_GT(data().zuanShi, 9990) << "the record keeps the simulated balance";
    // Run has already used 0.3 s after the press, so this looks at 19.8 s and the next check at
    // 20.8 s, either side of the twenty.
    Advance(19.5f);
    EXPECT_FALSE(panel->txt_diamInfo->text().empty());
    Advance(1);
    EXPECT_TRUE(panel->txt_diamInfo->text().empty());
}

}  // namespace
}  // namespace extra_test
