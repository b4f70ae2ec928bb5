// The rating request: which star lights what, the stored flag and the jumps.

#include "ScreensFixture.h"
#include "screens/extra/UIFiveStar_61.h"

namespace extra_test {
namespace {

// Open shows the request and waits two seconds before a test touches it. Lit and Visible then read
// the outcome from which objects are active, so the tests compare what a player would see and not
// the screen's fields.
class FiveStarTest : public ScreensTest {
protected:
    UIFiveStar_61* Open() {
        ui->OpenUI(EUITYPE::UIFiveStar_61);
        Advance(2);
        return Screen<UIFiveStar_61>(EUITYPE::UIFiveStar_61);
    }
    // Indexes count from zero and object names from one: StarPath(2) is "Panel/Stars/S3/starGray",
    // and its child "On" is the lit star.
    static std::string StarPath(int i) { return "Panel/Stars/S" + std::to_string(i + 1) + "/starGray"; }
    bool Lit(UIFiveStar_61* p, int i) { return At(p, StarPath(i) + "/On")->activeSelf(); }
    // Joins the active parts with single spaces in the fixed order of the list below, so one
    // string comparison also catches a part that should be hidden.
    std::string Visible(UIFiveStar_61* p) {
        std::string out;
        for (const char* part : {"Question", "Thanks", "FeedbackText", "btnEvaluateUs", "btnfeedback"})
            if (At(p, std::string("Panel/") + part)->activeSelf())
                out += std::string(out.empty() ? "" : " ") + part;
        return out;
    }
};

TEST_F(FiveStarTest, EachRatingShowsItsWayOut) {
    struct Case {
        int index;
        const char* visible;
    };
    // Index -1 means no rating yet. Index 3 is four stars and still leads to feedback; the store
    // button needs index 4.
    for (const Case c : {Case{-1, "Question"}, Case{0, "FeedbackText btnfeedback"},
                         Case{3, "FeedbackText btnfeedback"}, Case{4, "Thanks btnEvaluateUs"}}) {
        SCOPED_TRACE(c.index);
        UIFiveStar_61* p = Open();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(MainManager::GameState, GameState::Pause);
        p->RefreshStar(c.index);
        EXPECT_EQ(Visible(p), c.visible);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Lit(p, i), i <= c.index) << i;
        ui->CloseUI(EUITYPE::UIFiveStar_61);
        Frame();
    }
}

TEST_F(FiveStarTest, TheThirdStarLightsThreeInTurnAndLaterStarsAreIgnored) {
    UIFiveStar_61* p = Open();
    Press(p, StarPath(2));
    Advance(0.2f);  // the press animation, then the handler
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Lit(p, i), i <= 2) << i;
    auto scale = [&](int i) { return At(p, StarPath(i) + "/On")->transform()->localScale.x; };
    Frame();
    // Star 0 starts 2 x 0.05 = 0.1 s before star 2, so in the middle of the animation it must be
    // the larger one.
    const float first = scale(0), third = scale(2);
    EXPECT_GT(first, third) << "the stars pop in 0.05 s apart";
    Advance(1);
    EXPECT_NEAR(scale(2), 1, 1e-3f);
    EXPECT_EQ(Visible(p), "FeedbackText btnfeedback");

    Press(p, StarPath(4));
    Advance(0.3f);
    EXPECT_FALSE(Lit(p, 4)) << "only the first choice counts";
    EXPECT_EQ(Visible(p), "FeedbackText btnfeedback");

    Press(p, "Panel/btnfeedback");
    Advance(0.3f);
    // Choosing feedback sets the flag too, not just the way to the store.
    EXPECT_TRUE(data().hasFiveStar);
    // The bridge records key, bar and address, so nothing after the bar means the jump was sent
    // with an empty address.
    EXPECT_EQ(host->jumps, std::vector<std::string>{"Email|"});
    Advance(0.6f);
    EXPECT_EQ(Screen(EUITYPE::UIFiveStar_61), nullptr);
    // Opening the screen paused the game, so closing it has to bring back the Start state.
    EXPECT_EQ(MainManager::GameState, GameState::Start);
}

TEST_F(FiveStarTest, FiveStarsLeadToTheStoreAndSetTheFlag) {
    UIFiveStar_61* p = Open();
    Press(p, StarPath(4));
    Advance(0.3f);
    ASSERT_TRUE(At(p, "Panel/btnEvaluateUs")->activeSelf());
    Press(p, "Panel/btnEvaluateUs");
    Advance(0.3f);
    EXPECT_TRUE(data().hasFiveStar);
    EXPECT_EQ(host->jumps, std::vector<std::string>{"Market|"});
    Advance(0.6f);
    EXPECT_EQ(Screen(EUITYPE::UIFiveStar_61), nullptr);
}

TEST_F(FiveStarTest, ClosingLeavesTheRequestForLater) {
    UIFiveStar_61* p = Open();
    Press(p, "Panel/btnClose");
    Advance(1);
    EXPECT_EQ(Screen(EUITYPE::UIFiveStar_61), nullptr);
    // The flag stays unset when the player closes without rating, which is what keeps the request
    // available.
    EXPECT_FALSE(data().hasFiveStar);
    EXPECT_TRUE(host->jumps.empty());
    EXPECT_EQ(MainManager::GameState, GameState::Start);
}

}  // namespace
}  // namespace extra_test
