// The guide: six steps advanced by pressing their targets, what each press
// does, where the tip goes, and how it ends.

#include "ScreensFixture.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "screens/extra/UIGuide_61.h"

namespace extra_test {
namespace {

// The guide shows a step by moving the target under its own Content, and hides between steps by
// setting its alpha to 0 while staying open. The helpers read just these signs: Lifted looks at
// the parent, Alpha at the visibility and Tip at the bubble.
class GuideTest : public ScreensTest {
protected:
    UIGuide_61* guide = nullptr;

    engine::GameObject* diamondButton = nullptr;
    engine::Vector3 diamondAt;

    // The top bar is opened first, because the first step waits until it finds its target there.
    // The button's position is noted before the guide moves it, to compare with later.
    void OpenGuideOverTopBar() {
        ui->OpenUI(EUITYPE::UIGameTop_61);
        diamondButton = At(Screen(EUITYPE::UIGameTop_61), "Bar/btnZhuanShi");
        diamondAt = diamondButton->transform()->position();
        // 0 marks the guide as not done yet; its last step sets 1.
        data().hasGuide = 0;
        ui->OpenUI(EUITYPE::UIGuide_61);
        guide = Screen<UIGuide_61>(EUITYPE::UIGuide_61);
        ASSERT_NE(guide, nullptr);
        Frame();
    }
    float Alpha() { return guide->gameObject->GetComponent<engine::CanvasGroup>()->alpha; }
    bool Lifted(engine::GameObject* target) { return target->transform()->IsChildOf(guide->content.Get()); }
    std::string Tip() { return guide->tipNode->gameObject->activeSelf() ? guide->tipText->text() : "<none>"; }
    UIBase* Redeem() { return Screen(EUITYPE::UIWithdraw_61); }
};

TEST_F(GuideTest, FirstStepPointsAtWhatTheOpenTopBarHolds) {
    ui->OpenUI(EUITYPE::UIGameTop_61);
    auto* top = Screen<StubTopBar>(EUITYPE::UIGameTop_61);
    ASSERT_NE(top, nullptr);
    // The open bar's reference, not what its template file says.
    engine::GameObject* counter = At(top, "Bar/ZuanShi");
    engine::GameObject* templated = At(top, "Bar/btnZhuanShi");
    // Swapped before the guide opens. The stub's GuideTarget returns the current reference, so a
    // guide that asks the open bar lifts the counter and leaves the button alone.
    top->btnZuanSi = counter->transform();
    data().hasGuide = 0;
    ui->OpenUI(EUITYPE::UIGuide_61);
    guide = Screen<UIGuide_61>(EUITYPE::UIGuide_61);
    ASSERT_NE(guide, nullptr);
    Frame();
    EXPECT_TRUE(Lifted(counter));
    EXPECT_FALSE(Lifted(templated));
}

TEST_F(GuideTest, SixPressesWalkTheRedeemFeatureAndEndTheGuideOnce) {
    OpenGuideOverTopBar();
    EXPECT_EQ(MainManager::GameState, GameState::Pause);
    UIBase* top = Screen(EUITYPE::UIGameTop_61);
    const engine::Vector3 before = diamondAt;

    // Step 1: the top bar's diamond button, the one the open bar hands the guide.
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(Lifted(diamondButton));
    EXPECT_EQ(Tip(), "Enter redeem page");
    EXPECT_EQ(host->Count("guide_01"), 1);
    // With raycastTarget off, a press on the mask reaches the button below it. The list steps turn
    // it on, and the mask itself then ends the step.
    EXPECT_FALSE(guide->mask->GetComponent<engine::Image>()->raycastTarget)
        << "a button target takes the press";
    EXPECT_NEAR((guide->mask->position() - before).Magnitude(), 0, 1e-3f);

    // The press is the button's own: after its 0.2 s press animation the redeem list opens.
    Press(guide, "Content/btnZhuanShi");
    EXPECT_FALSE(Lifted(diamondButton));
    // The lift must be undone completely: the same object, under its old parent, at its old
    // sibling index and position.
    EXPECT_EQ(At(top, "Bar/btnZhuanShi"), diamondButton);
    EXPECT_EQ(diamondButton->transform()->GetSiblingIndex(), 2) << "back in its place";
    EXPECT_NEAR((diamondButton->transform()->position() - before).Magnitude(), 0, 1e-3f);
    EXPECT_EQ(Alpha(), 0.0f) << "hidden between steps, still open";
    Advance(0.3f);
    UIBase* redeem = Redeem();
    ASSERT_NE(redeem, nullptr);
    EXPECT_EQ(Alpha(), 0.0f) << "step 2 waits 0.7 s after the list exists";
    // The list appears about 0.2 s after the press and step 2 comes 0.7 s later, so 0.3 + 0.8 =
    // 1.1 s in total covers both.
    Advance(0.8f);

    struct Step {
        const char* target;
        const char* tip;
    };
    // Steps 2 to 5 in order; target is the path in the redeem list where the object belongs when
    // it is not lifted.
    const Step steps[] = {
        {"Tabs", "You can choose one of the games you want to redeem."},
        {"Rows/Row1/Offer", "Collect enough diamonds to redeem to your player ID."},
        {"Rows/Row2/Offer", "You need to complete Lv.300"},
        {"Rows/Row3/Offer", "You can also exchange gold coins for diamonds."},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.target);
        // The three offers share the name "Offer", so finding one does not tell which row it came
        // from. Comparing the object with s.target after the press settles that.
        engine::GameObject* target =
            At(guide, "Content/Offer") ? At(guide, "Content/Offer") : At(guide, "Content/Tabs");
        ASSERT_NE(target, nullptr) << "the step's target is lifted";
        EXPECT_EQ(Alpha(), 1.0f);
        EXPECT_EQ(Tip(), s.tip);
        EXPECT_TRUE(guide->mask->GetComponent<engine::Image>()->raycastTarget) << "the frame takes the press";
        Press(guide, "Mask");
        EXPECT_EQ(At(redeem, s.target), target) << "the target went back to its row";
        // The next step appears on a following frame, so the loop needs this before it looks for a
        // new target.
        Frame();
    }
    EXPECT_EQ(At(redeem, "Rows/Row1/Offer")->transform()->GetSiblingIndex(), 0);

    // Step 6: the list's back button, no tip; its press closes the list and the guide.
    EXPECT_EQ(Tip(), "<none>");
    EXPECT_EQ(host->Count("game_start"), 0) << "the level start hook waits for the guide";
    Press(guide, "Content/btnBack");
    // Read before a frame runs: the press itself records the end, reports it and starts the game
    // again, while closing the screens takes longer.
    EXPECT_EQ(data().hasGuide, 1);
    EXPECT_EQ(host->Count("guide_02"), 1);
    EXPECT_EQ(host->Count("guide_01"), 1);
    EXPECT_EQ(MainManager::GameState, GameState::Start);
    EXPECT_EQ(host->Count("game_start"), 1);
    Advance(0.5f);
    EXPECT_EQ(Screen(EUITYPE::UIGuide_61), nullptr);
    EXPECT_EQ(Redeem(), nullptr) << "the back button did its own job";
    // Counted again after the closing is done, to show that it does not report the end a second
    // time.
    EXPECT_EQ(host->Count("guide_02"), 1);
    EXPECT_EQ(host->Count("game_start"), 1);
}

TEST_F(GuideTest, HighTargetsGetTheTipBelowLowOnesAbove) {
    OpenGuideOverTopBar();
    engine::Transform* holder = guide->transform();
    // The mask is the probe's height of 100 plus 10, so the tip's centre lies 110 / 2 + 80 = 135
    // from the target: y 300 puts it at 165, and y -200 at -65.
    const float mask = 100 + 10;
    struct Case {
        float y;
        float tipY;
        bool handTurned;  // reaching up from below the bubble, where there is room above
        const char* tip = "Enter redeem page";
    };
    // The screen's top edge is at y = 693; the turned hand reaches 166 above its tip.
    for (const Case c : {Case{300, 300 - mask / 2 - 80, true}, Case{170.5f, 170.5f - mask / 2 - 80, true},
                         Case{170.0f, 170.0f + mask / 2 + 80, false}, Case{-200, -200 + mask / 2 + 80, false},
                         Case{600, 600 - mask / 2 - 80, false}, Case{300, 300 - mask / 2 - 80, false, ""}}) {
        SCOPED_TRACE(std::to_string(c.y) + " " + c.tip);
        auto* target = engine::GameObject::Create<engine::RectTransform>("Probe", holder);
        auto* rt = target->transformAs<engine::RectTransform>();
        // Gives the expected mask size of 210 by 110, that is 10 more each way.
        rt->sizeDelta = {200, 100};
        rt->SetAnchoredPosition({40, c.y});
        guide->ShowGuide(rt, c.tip, {}, false);
        EXPECT_NEAR(guide->tipNode->localPosition.y, c.tipY, 1e-3f);
        EXPECT_NEAR(guide->tipNode->localPosition.x, 0, 1e-3f);
        EXPECT_EQ(guide->mask->sizeDelta, engine::Vector2(210, 110));
        // A half turn can read as 180 or -180, so the sign is dropped.
        EXPECT_NEAR(std::abs(guide->hand->localEulerAngles().z), c.handTurned ? 180 : 0, 1e-2f);
        // Ends the step, so the probe is handed back before it is destroyed and the next case
        // starts clear.
        Press(guide, "Mask");
        engine::Object::Destroy(target);
        Frame();
    }
}

TEST_F(GuideTest, TheLevelStepShowsTheTranslatedTextWithTheLevelSetting) {
    const float saved = WZManage_61::diamond_maxLevel;
    WZManage_61::diamond_maxLevel = 200;
    Localization::curLanguage = "es";
    OpenGuideOverTopBar();
    ui->OpenUI(EUITYPE::UIWithdraw_61);
    // Drops the pending step, so that the direct call below is the one that decides the tip.
    guide->nextGuide = nullptr;
    guide->WZGuide4();
    // The number in the text comes from diamond_maxLevel, so it has to read 200 in the translated
    // text as well.
    EXPECT_EQ(Tip(), "Necesitas completar el Nv.200");
    Localization::curLanguage = "en";
    WZManage_61::diamond_maxLevel = saved;
}

TEST_F(GuideTest, WithoutTheRedeemListTheGuideWaitsHiddenAndTheGamePaused) {
    OpenGuideOverTopBar();
    // The pending step needs a target from the redeem list, which is not open. It therefore has to
    // stay in nextGuide and leave the guide hidden.
    guide->nextGuide = [this] { guide->WZGuide3(); };
    guide->ChangeGuideShow(false);
    Advance(2);
    EXPECT_TRUE(guide->nextGuide) << "tried again every frame";
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(MainManager::GameState, GameState::Pause);
    ui->OpenUI(EUITYPE::UIWithdraw_61);
    // One frame is enough once the list exists: the step runs, clears nextGuide and shows the
    // guide.
    Frame();
    EXPECT_FALSE(guide->nextGuide);
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(Tip(), "Collect enough diamonds to redeem to your player ID.");
}

TEST_F(GuideTest, WithoutTheTopBarTheFirstStepWaitsForIt) {
    data().hasGuide = 0;
    ui->OpenUI(EUITYPE::UIGuide_61);
    guide = Screen<UIGuide_61>(EUITYPE::UIGuide_61);
    Advance(0.5f);
    // The first step is reported when it is shown, not when the guide screen opens, so waiting
    // must not count.
    EXPECT_EQ(host->Count("guide_01"), 0);
    EXPECT_EQ(Alpha(), 0.0f);
    ui->OpenUI(EUITYPE::UIGameTop_61);
    Frame();
    EXPECT_EQ(host->Count("guide_01"), 1);
    EXPECT_EQ(Tip(), "Enter redeem page");
}

}  // namespace
}  // namespace extra_test
