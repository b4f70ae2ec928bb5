// Gifts: the bird's flight and tap, the pop-up's free and ad claims, and the
// keys the level flow reads to offer the next gift.

#include "ScreensFixture.h"
#include "engine/core/NumberText.h"
#include "screens/extra/UIGift2_61.h"
#include "screens/extra/UIGift_61.h"

namespace extra_test {
namespace {

// The recording bridge stores this position when the offer is announced, so counting it in
// offersShown tells whether the ad version was reported.
constexpr int kGiftAdPosition = 25;  // "giftAD" in Config/AdsConfig.json

// Pop-up tests go through OpenPopup and then Claim or a press of their own, while the bird tests
// open UIGift_61 directly. The set-up adds the top bar because a claim without a diamond counter
// is dropped.
class GiftTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        ui->OpenUI(EUITYPE::UIGameTop_61);  // the diamond counter gifts fly to
    }
    UIGift2_61* OpenPopup() {
        ui->OpenUI(EUITYPE::UIGift2_61);
        Advance(2.0f);  // the open animation unlocks presses at 0.6 s
        return Screen<UIGift2_61>(EUITYPE::UIGift2_61);
    }
    bool Shown(UIGift2_61* p, const char* path) { return At(p, path)->activeInHierarchy(); }
    // Claims the open pop-up; true when it credited and closed.
    bool Claim(UIGift2_61* p) {
        // Takes whichever claim button is showing, so one helper serves both kinds of gift. The ad
        // way works at once because the bridge pays unless holdRewards is set.
        const bool free = Shown(p, "Panel/Buttons/btnClaim");
        Press(p, free ? "Panel/Buttons/btnClaim" : "Panel/Buttons/btnAdClaim");
        Advance(4.0f);  // press, flight, close
        return Screen(EUITYPE::UIGift2_61) == nullptr;
    }
};

TEST_F(GiftTest, TwoFreeGiftsThenAdsAndOnlyTheFreeOnesCount) {
    struct Expect {
        bool free;
        int giftCountAfter;
    };
    // The two free gifts raise the count to 2, and the ad gifts after them leave it there.
    const Expect gifts[] = {{true, 1}, {true, 2}, {false, 2}, {false, 2}};
    double balance = 0;
    int gift = 0;
    for (const Expect& g : gifts) {
        SCOPED_TRACE(gift);
        // The gifts run on levels 3, 4, 5 and 6, so the keys checked below, Gift_4 to Gift_7,
        // differ from one gift to the next.
        data().level = 3 + gift++;
        host->offersShown.clear();
        UIGift2_61* p = OpenPopup();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(MainManager::GameState, GameState::Pause);
        EXPECT_EQ(engine::PlayerPrefs::GetFloat("Gift_" + std::to_string(data().level + 1)), 1.0f);
        EXPECT_EQ(Shown(p, "Panel/Buttons/btnClaim"), g.free);
        EXPECT_EQ(Shown(p, "Panel/Buttons/btnAdClaim"), !g.free);
        EXPECT_EQ(Shown(p, "Panel/btnClose"), !g.free) << "no-thanks only beside the ad";
        EXPECT_EQ(std::count(host->offersShown.begin(), host->offersShown.end(), kGiftAdPosition),
                  g.free ? 0 : 1);
        EXPECT_EQ(p->willGetText->text(), "+" + engine::DefaultText(p->willGet));
        // Copied before the claim, because the pop-up is gone once Claim has succeeded.
        const float willGet = p->willGet;
        ASSERT_TRUE(Claim(p));
        balance += willGet;
        EXPECT_NEAR(data().zuanShi, balance, 1e-6);
        EXPECT_EQ(data().giftCount, g.giftCountAfter);
        // The default of -1 cannot pass for one of these levels, so a missing key fails the check.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(UIGift2_61::BoxLevelKey, -1), data().level);
        EXPECT_EQ(MainManager::GameState, GameState::Start);
    }
}

TEST_F(GiftTest, AnAdThatDoesNotPayLeavesThePopupOpenAndNoThanksLosesTheGift) {
    // Two counted gifts use up the free claims, which brings up the ad button.
    data().giftCount = 2;
    // The bridge now counts the request but calls neither the success nor the failure action.
    host->holdRewards = true;
    UIGift2_61* p = OpenPopup();
    Press(p, "Panel/Buttons/btnAdClaim");
    Advance(3);
    EXPECT_EQ(host->rewardRequests, 1);
    ASSERT_EQ(Screen(EUITYPE::UIGift2_61), p) << "still waiting for the reward";
    EXPECT_EQ(data().zuanShi, 0);
    Press(p, "Panel/btnClose");
    Advance(1);
    EXPECT_EQ(Screen(EUITYPE::UIGift2_61), nullptr);
    EXPECT_EQ(data().zuanShi, 0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(UIGift2_61::BoxLevelKey));
    EXPECT_EQ(data().giftCount, 2);
    EXPECT_EQ(MainManager::GameState, GameState::Start);
}

TEST_F(GiftTest, WithoutADiamondCounterAFreeGiftIsDroppedAndThePopupCloses) {
    engine::Object::Destroy(Screen(EUITYPE::UIGameTop_61)->gameObject);
    // Lets the destroyed bar leave the scene before the pop-up looks for a counter.
    Frame();
    UIGift2_61* p = OpenPopup();
    Press(p, "Panel/Buttons/btnClaim");
    Advance(1);
    EXPECT_EQ(Screen(EUITYPE::UIGift2_61), nullptr);
    EXPECT_EQ(data().giftCount, 0) << "a gift that was not credited does not use a free claim";
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(UIGift2_61::BoxLevelKey));
    EXPECT_TRUE(log.Contains("no diamond counter"));
}

TEST_F(GiftTest, AnUntappedBirdLeavesAfterElevenSeconds) {
    ui->OpenUI(EUITYPE::UIGift_61);
    auto* gift = Screen<UIGift_61>(EUITYPE::UIGift_61);
    Advance(0.2f);
    const engine::Vector3 start = gift->niaoNode->position();
    EXPECT_NEAR(start.x, gift->startP->position().x, 40) << "on its first leg";
    Advance(10.6f);
    ASSERT_NE(Screen(EUITYPE::UIGift_61), nullptr) << "still flying at 10.8 s";
    EXPECT_LT(gift->niaoNode->position().y, start.y);
    // The flight lasts 11 s: 0.2 + 10.6 = 10.8 s finds the bird still there, and another 0.5 s
    // takes it to 11.3 s.
    Advance(0.5f);
    EXPECT_EQ(Screen(EUITYPE::UIGift_61), nullptr);
    EXPECT_EQ(Screen(EUITYPE::UIGift2_61), nullptr);
}

TEST_F(GiftTest, TappingTheBirdOpensThePopupAndRemovesTheBirdAtOnce) {
    ui->OpenUI(EUITYPE::UIGift_61);
    auto* gift = Screen<UIGift_61>(EUITYPE::UIGift_61);
    // Tapped one second before the flight would end, so the two seconds below run past that end.
    Advance(10.0f);
    Press(gift, "niao");
    // Checked without a frame in between: the press itself has to remove the bird.
    EXPECT_EQ(Screen(EUITYPE::UIGift_61), nullptr);
    EXPECT_TRUE(IsOpen(EUITYPE::UIGift2_61));
    Advance(2);
    EXPECT_TRUE(IsOpen(EUITYPE::UIGift2_61)) << "the bird's own 11 s end does not touch the pop-up";
}

TEST_F(GiftTest, APausedBirdStandsStillAndResumesFromTheSamePoint) {
    ui->OpenUI(EUITYPE::UIGift_61);
    auto* gift = Screen<UIGift_61>(EUITYPE::UIGift_61);
    Advance(4);
    gift->PauseMove();
    const engine::Vector3 held = gift->niaoNode->position();
    // 4 + 9 = 13 s have passed by now, more than a whole flight, so a bird that ignored the pause
    // would be gone.
    Advance(9);
    ASSERT_NE(Screen(EUITYPE::UIGift_61), nullptr) << "a paused flight does not run out";
    EXPECT_NEAR((gift->niaoNode->position() - held).Magnitude(), 0, 1e-4f);
    gift->RestoreMove();
    Frame();
    // One frame of movement is allowed here; a jump to where an unpaused bird would be is not.
    EXPECT_LT((gift->niaoNode->position() - held).Magnitude(), 5) << "goes on from where it stood";
    // Flown time is 4 s before the pause plus about 6.7 s, so 10.7 s and still up; the next 0.6 s
    // passes 11.
    Advance(6.7f);
    ASSERT_NE(Screen(EUITYPE::UIGift_61), nullptr);
    Advance(0.6f);
    EXPECT_EQ(Screen(EUITYPE::UIGift_61), nullptr);
}

TEST_F(GiftTest, SwitchingTheRewardFeaturesOffClosesTheBird) {
    ui->OpenUI(EUITYPE::UIGift_61);
    Advance(1);
    WZManage_61::isForecOpen = false;
    // Called by hand after the value is changed. The bird must then be gone within a frame, long
    // before its own 11 s are over.
    WZManage_61::RefreshWZIsOpen();
    Frame();
    EXPECT_EQ(Screen(EUITYPE::UIGift_61), nullptr);
}

}  // namespace
}  // namespace extra_test
