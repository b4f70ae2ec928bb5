// The game choice and the skin exchange: picks and their limits, what the
// submit stores and opens, item rows with their progress, cool-down and daily
// ad limit.

#include "ScreenFixture.h"
#include "economy/screens/UIChooseGame_61.h"
#include "economy/screens/UISkinExchangeChild_61.h"
#include "economy/screens/UISkinExchange_61.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/SkeletonAnimation.h"

namespace econ_screens {
namespace {

// Drives the game choice through its own buttons. Slots are counted from 0 while game ids start at
// 1, so with the shipped key list slot 3 holds game 4.
class Choice : public ScreenTest {
protected:
    UIChooseGame_61* OpenChoice() {
        // SetUp leaves games 1, 2 and 3 chosen; the choice has to start from a record without a
        // selection.
        data().arrSelectSkinId.clear();
        ui->OpenUI(EUITYPE::UIChooseGame_61);
        Frame();
        return Screen<UIChooseGame_61>(EUITYPE::UIChooseGame_61);
    }
    // Toggles the slot: a second call on the same slot takes the pick back. Tap has already run
    // 0.3 s for the press animation when the extra wait begins.
    void Pick(UIChooseGame_61* s, int slot) {
        Tap(s->arrGame.at(slot), "choose/btnGameType");
        Advance(0.3f);  // the pulse of the submit button
    }
};

TEST_F(Choice, PicksAreLimitedAndTheRestIsFilledByPriority) {
    auto* s = OpenChoice();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->arrGame.size(), 6u);
    EXPECT_EQ(MainManager::GameState, GameState::Pause);
    EXPECT_FALSE(s->btnSunmit->activeSelf());
    EXPECT_TRUE(s->btnSunmitGray->activeSelf());
    EXPECT_EQ(TextAt(s->arrGame[0], "name"), "Cometbound Heroes");

    Pick(s, 3);
    EXPECT_TRUE(s->btnSunmit->activeSelf());
    EXPECT_TRUE(ActiveAt(s->arrGame[3], "choose/btnGameType/Image"));
    EXPECT_TRUE(ActiveAt(s->arrGame[3], "choose/onChoose"));
    // Game 4 is the player's own pick; games 1 and 2 fill the list up to three ids.
    EXPECT_EQ(s->ChosenIds(), (std::vector<int>{4, 1, 2})) << "one pick, then the lowest priorities";

    // Three picks at most; un-picking frees a place.
    Pick(s, 5);
    // Slots 3, 5 and 0 now use up the three places, so the press on slot 2 is ignored. Un-picking
    // slot 3 lets slot 2 in, leaving slots 0, 2 and 5, which are games 1, 3 and 6.
    Pick(s, 0);
    Pick(s, 2);
    EXPECT_EQ(s->PickedCount(), 3);
    EXPECT_FALSE(s->arrHasChoose[2]);
    Pick(s, 3);
    Pick(s, 2);
    EXPECT_EQ(s->ChosenIds(), (std::vector<int>{1, 3, 6})) << "slot order, not press order";

    Tap(s, "Panel/btnContent/btnSunmit");
    EXPECT_EQ(data().arrSelectSkinId, (std::vector<int>{1, 3, 6}));
    // The submit stores the ids during the tap; the screen needs this second to close before the
    // next one is looked for.
    Advance(1.0f);
    EXPECT_EQ(Screen(EUITYPE::UIChooseGame_61), nullptr);
    EXPECT_NE(Screen(EUITYPE::UIDiamond_61), nullptr) << "the welcome pack follows";
}

TEST_F(Choice, UnpickingEverythingGreysTheSubmitAgain) {
    auto* s = OpenChoice();
    Pick(s, 1);
    Pick(s, 1);
    EXPECT_EQ(s->PickedCount(), 0);
    EXPECT_FALSE(s->btnSunmit->activeSelf());
    EXPECT_TRUE(s->btnSunmitGray->activeSelf());
    EXPECT_FALSE(ActiveAt(s->arrGame[1], "choose/onChoose"));
}

TEST_F(Choice, SlotsFollowTheKeyList) {
    // Has to be set before the screen opens, because the slots are laid out from this list. Slot 0
    // then holds game 3.
    MyUIJson::config.SkinExchangeKeyList = {3, 1, 2, 4, 5, 6};
    auto* s = OpenChoice();
    EXPECT_EQ(TextAt(s->arrGame[0], "name"), "Lantern Grove Tales");
    Pick(s, 0);
    EXPECT_EQ(s->ChosenIds().front(), 3);
}

TEST_F(Choice, ShineRunsOnARandomSlotEveryTwoSeconds) {
    auto* s = OpenChoice();
    // Long enough for one two-second interval to pass, with the animation it started still set on
    // its slot.
    Advance(2.6f);
    int shining = 0;
    for (auto& slot : s->arrGame)
        if (auto* sk = Find(slot, "choose/liuguang2")->GetComponent<engine::SkeletonAnimation>();
            sk && sk->AnimationName() == UIChooseGame_61::kShineAnimation)
            ++shining;
    EXPECT_EQ(shining, 1);
}

// One state of an item row: the stored count, ad time and ads of today go in; the texts and the
// button state come out.
struct RowCase {
    const char* what;
    float count;
    const char* title;  // an item of grade A (75) or S (100)
    double secondsSinceAd;
    int adsToday;
    const char* progress;
    bool claimShown;
    bool claimUsable;
    bool countdownShown;
    const char* countdown;
};

class SkinRow : public ScreenTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(SkinRow, ProgressCoolDownAndLimit) {
    const RowCase& c = GetParam();
    const SkinExchangeChild* item = MyUIJson::config.SkinExchangeChild.get(c.title);
    ASSERT_NE(item, nullptr);
    // A reference into the record, created here if the title is new, so the values set below are
    // the ones Refresh reads.
    SkinChildData& local = data().dicSkinCount[c.title];
    local.count = c.count;
    local.hasAdCount = c.adsToday;
    // The last ad is moved into the past instead of moving the clock forward. An OA date counts
    // days, so the seconds are taken off before converting.
    local.startTime = e.wallClock.Now().AddSeconds(-c.secondsSinceAd).ToOADate();
    engine::GameObject* g =
        engine::Resources::Instantiate("UIPrefabs/SkinExchange/ItemRow", ui->UIRoot->transform());
    ASSERT_NE(g, nullptr);
    auto* row = g->GetComponent<UISkinExchangeChild_61>();
    row->Refresh(*item);
    EXPECT_EQ(row->progressText->text(), c.progress) << c.what;
    EXPECT_EQ(row->btnClain->activeSelf(), c.claimShown) << c.what;
    // Checked even where the button is hidden: the complete item hides it but leaves it
    // interactable.
    EXPECT_EQ(row->btnClain->GetComponent<engine::Button>()->interactable, c.claimUsable) << c.what;
    EXPECT_EQ(row->cdTime->gameObject->activeSelf(), c.countdownShown) << c.what;
    // The countdown and the claim label share one place, so exactly one of them is active.
    EXPECT_EQ(row->clainTextNode->activeSelf(), !c.countdownShown) << c.what;
    if (c.countdownShown) {
        EXPECT_EQ(row->cdTime->text(), c.countdown) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Items, SkinRow,
    ::testing::Values(
        RowCase{"cut to a tenth", 12.37f, "Meteor Blade", 1000, 0, "12.3/75", true, true, false, ""},
        RowCase{"cooling down", 0, "Meteor Blade", 299, 0, "0/75", true, false, true, "00:01"},
        RowCase{"ready again", 0, "Meteor Blade", 301, 1, "0/75", true, true, false, ""},
        RowCase{"five ads today", 3, "Meteor Blade", 100, 5, "3/75", true, false, false, ""},
        RowCase{"complete", 99.95f, "Nova Captain Suit", 1000, 0, "99.9/100", false, true, false, ""},
        RowCase{"sum just below a tenth", 2.9999998f, "Nova Captain Suit", 1000, 0, "3/100", true, true,
                false, ""}));

// Uses the SkinRow fixture without a parameter, so GetParam must not be called here.
TEST_F(SkinRow, CountdownTurnsIntoTheLabelAsTimePasses) {
    const SkinExchangeChild* item = MyUIJson::config.SkinExchangeChild.get("Meteor Blade");
    // 295 of the 300 seconds are gone, which leaves the 00:05 expected below.
    data().dicSkinCount["Meteor Blade"].startTime = e.wallClock.Now().AddSeconds(-295).ToOADate();
    auto* row = engine::Resources::Instantiate("UIPrefabs/SkinExchange/ItemRow", ui->UIRoot->transform())
                    ->GetComponent<UISkinExchangeChild_61>();
    row->Refresh(*item);
    EXPECT_EQ(row->cdTime->text(), "00:05");
    // Runs two seconds past the end without another Refresh, so the row has to switch over by
    // itself.
    Advance(7.0f);
    EXPECT_FALSE(row->cdTime->gameObject->activeSelf());
    EXPECT_TRUE(row->btnClain->GetComponent<engine::Button>()->interactable);
}

TEST_F(SkinRow, ExchangePageHasOneRowPerItemOfEachGame) {
    auto* page = Open<UISkinExchange_61>(EUITYPE::UISkinExchange_61);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(MainManager::GameState, GameState::Pause);
    ASSERT_EQ(page->arrPage.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        engine::Transform* rows = page->arrPage[i]->Find(UISkinExchange_61::kRowHolder);
        ASSERT_NE(rows, nullptr);
        ASSERT_EQ(rows->childCount(), 5);
        auto* first = rows->GetChild(0)->GetComponent<UISkinExchangeChild_61>();
        // SetUp chose games 1, 2 and 3 in that order, so page i belongs to game i + 1.
        EXPECT_EQ(first->data.type, i + 1);
    }
    auto* secondGameFirst = page->arrPage[1]->Find(UISkinExchange_61::kRowHolder)->GetChild(0);
    EXPECT_EQ(TextAt(secondGameFirst, "hasDirectNode/title"), "Golden Thunder Kart");
    // The empty path presses the tab object itself, not a child of it.
    Tap(page->arrGameBtn[2], "");
    Advance(0.4f);
    EXPECT_EQ(page->selectIndex, 2);
    EXPECT_EQ(page->gameBg->spritePath(), "UIRes/WZRes/bg_game3");
    Tap(page, "Body/Top/btnBack");
    Advance(1.0f);
    EXPECT_EQ(Screen(EUITYPE::UISkinExchange_61), nullptr);
    EXPECT_EQ(MainManager::GameState, GameState::Start);
}

}  // namespace
}  // namespace econ_screens
