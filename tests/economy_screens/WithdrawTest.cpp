// The redeem list as the player sees it: order rows through their states with
// the clock and app time moving, redeems refused and accepted, coin exchanges,
// and the tabs.

#include "ScreenFixture.h"
#include "economy/screens/UIEnterID_61.h"
#include "economy/screens/UIOrderTip_61.h"
#include "economy/screens/UIWithdrawChild_61.h"
#include "economy/screens/UIWithdraw_61.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/RectTransform.h"

namespace econ_screens {
namespace {

// Finds the order rows of a redeem page. A page keeps one pool of row objects per order state and
// shows a row by activating it, so the helpers look at active objects.
class Withdraw : public ScreenTest {
protected:
    UIWithdraw_61* OpenList() { return Open<UIWithdraw_61>(EUITYPE::UIWithdraw_61); }
    // The page shown first: the middle tab, game 2.
    UIWithdrawChild_61* Page(UIWithdraw_61* list, int i = 1) {
        // Index 1 is the tab the list opens on; at() throws on an index without a page.
        return list->arrPage.at(i)->GetComponent<UIWithdrawChild_61>();
    }
    // Path from a page to its scrolled content, where the offer rows and the empty line hang.
    static std::string Prefix() { return "Scroll/Viewport/Content/"; }
    // The one order row shown, of the given pool.
    engine::GameObject* ShownRow(UIWithdrawChild_61* page, OrderEnum state) {
        // The pools stand in the order of OrderEnum, since the state is used as the index: red,
        // yellow, green, gray. The vector is a temporary, but the pointer taken from it leads into
        // the page and stays valid.
        auto* pools = std::vector<std::vector<engine::Ref<engine::GameObject>>*>{
            &page->arrRed, &page->arrYellow, &page->arrGreen, &page->arrGray}[static_cast<int>(state)];
        engine::GameObject* shown = nullptr;
        for (auto& r : *pools)
            if (r && r->activeSelf()) shown = r.Get();
        // Null when no row of this state is shown. With several active rows the last one wins, so
        // tests keep to one order per state.
        return shown;
    }
    int RowsShown(UIWithdrawChild_61* page) {
        int n = 0;
        // Counts over the four pools, so a row left active in its old pool after a state change
        // shows up as a second one.
        for (auto* pool : {&page->arrRed, &page->arrYellow, &page->arrGreen, &page->arrGray})
            for (auto& r : *pool) n += r && r->activeSelf();
        return n;
    }
    static std::string Text(engine::GameObject* row, const std::string& path) {
        // A missing row gives a text no label has, so the comparison fails with a message instead
        // of a null access.
        return row ? TextAt(row->transform(), path) : "<no row>";
    }
};

// Follows one order through its life. A red order runs on the wall clock and needs 50 ads, a
// yellow one runs on app time, and a green one shows a queue position.
TEST_F(Withdraw, OrderRowGoesRedYellowGreenWithTheClockAndAppTime) {
    // The order remembers the 120 ads already shown, so its own progress starts at 0/50.
    SetAdsShown(120);
    data().zuanShi = 10000;
    ASSERT_NE(WZManage_61::PlaceOrder(2, false), nullptr);
    auto* list = OpenList();
    ASSERT_NE(list, nullptr);
    // Taken after the list has made the other games' order lists, which moves them.
    OrderData& order = WZManage_61::GetOrderList(2).front();
    auto* page = Page(list);
    EXPECT_EQ(MainManager::GameState, GameState::Pause);

    engine::GameObject* red = ShownRow(page, OrderEnum::red);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(Text(red, "progress/Image/Text"), "0/50");
    // Opening the list has used up about two seconds, so only hours and minutes are compared.
    EXPECT_EQ(Text(red, "time/time").substr(0, 6), "23:59:");
    EXPECT_EQ(Text(red, "money"), "1000") << "game 2's pack";
    EXPECT_EQ(CountTracked("gb08_cash12"), 1);

    // An hour of wall-clock time and 49 ads: still red, the window shrinks.
    e.wallClock.Advance(3600);
    // 169 - 120 = 49 ads, one short of what the order needs.
    SetAdsShown(169);
    Advance(1.1f);
    EXPECT_EQ(Text(red, "progress/Image/Text"), "49/50");
    EXPECT_EQ(Text(red, "time/time").substr(0, 6), "22:59:");
    EXPECT_EQ(order.state, OrderEnum::red);

    // The 50th ad: the next refresh turns it yellow, the one after shows it so.
    SetAdsShown(170);
    // Long enough for one refresh but not two: the state has changed while the red row may still
    // be on screen.
    Advance(1.05f);
    EXPECT_EQ(order.state, OrderEnum::yellow);
    Advance(1.0f);
    engine::GameObject* yellow = ShownRow(page, OrderEnum::yellow);
    ASSERT_NE(yellow, nullptr);
    EXPECT_EQ(RowsShown(page), 1);
    EXPECT_EQ(Text(yellow, "time/time"), "24:00:00") << "app time, none counted yet";
    EXPECT_EQ(Text(yellow, "btnAdSub"), "20/20");
    EXPECT_EQ(CountTracked("gb08_cash13"), 1);

    // Days of wall-clock time do not move a yellow order; app time does.
    e.wallClock.Advance(3 * 86400);
    // 82800 s are 23 hours, leaving one of the 24. AppTime runs no frames, so the row needs the
    // Advance below to redraw.
    AppTime(82800);
    Advance(1.0f);
    EXPECT_EQ(Text(yellow, "time/time"), "01:00:00");
    EXPECT_EQ(order.state, OrderEnum::yellow);

    // The last hour completes the 24. As before, one refresh changes the state and the next shows
    // the green row.
    AppTime(3600);
    Advance(1.0f);
    EXPECT_EQ(order.state, OrderEnum::green);
    Advance(1.0f);
    engine::GameObject* green = ShownRow(page, OrderEnum::green);
    ASSERT_NE(green, nullptr);
    // The position depends on the order's own queueRat, so the expected number is worked out from
    // it: a ratio of 0.5 would give 4990.
    int first = static_cast<int>(std::floor(9980 * order.queueRat));
    EXPECT_EQ(Text(green, "queue"),
              "Your current queue position is:  <color=#00AB02>" + std::to_string(first) + "</color>");
    EXPECT_EQ(CountTracked("gb08_cash14"), 1);
    // Three more seconds redraw the green row several times; the three events must still total one
    // each.
    Advance(3.0f);
    EXPECT_EQ(CountTracked("gb08_cash12") + CountTracked("gb08_cash13") + CountTracked("gb08_cash14"), 3)
        << "each row event once per installation";
}

TEST_F(Withdraw, RedOrderExpiresToGrayAfterTwentyFourHours) {
    SetAdsShown(10);
    data().zuanShi = 10000;
    WZManage_61::PlaceOrder(2, false);
    auto* page = Page(OpenList());
    // Thirty seconds short of a day, less the seconds the screens have run, so the window is in
    // its last minute but still open.
    e.wallClock.Advance(86400 - 30);
    Advance(1.0f);
    engine::GameObject* red = ShownRow(page, OrderEnum::red);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(Text(red, "time/time").substr(0, 6), "00:00:");
    e.wallClock.Advance(60);
    // Covers two refreshes: the first turns the order gray, the second swaps the row.
    Advance(2.1f);
    OrderData& order = WZManage_61::GetOrderList(2).front();
    EXPECT_EQ(order.state, OrderEnum::gray);
    // An expired order has its start time cleared.
    EXPECT_EQ(order.startTime, 0);
    EXPECT_NE(ShownRow(page, OrderEnum::gray), nullptr);
    EXPECT_EQ(RowsShown(page), 1);
    EXPECT_EQ(data().zuanShi, 0) << "nothing comes back";
}

TEST_F(Withdraw, NewestOrderOnTopAndReduceTimeAdTakesAnHourOff) {
    SetAdsShown(0);
    // Pays for two orders at 10000 diamonds each.
    data().zuanShi = 20000;
    WZManage_61::PlaceOrder(2, false);
    WZManage_61::PlaceOrder(2, false);
    auto& orders = WZManage_61::GetOrderList(2);
    // The second order is put into the yellow state by hand: no app time counted and 19 of its 20
    // daily ads used, so the button reads 1/20.
    orders[1].state = OrderEnum::yellow;
    orders[1].hasTime = 0;
    orders[1].hasAdCount = 19;
    auto* page = Page(OpenList());
    // Fetched again because opening the list can move the order lists, which would leave the
    // earlier reference dangling.
    auto& shown = WZManage_61::GetOrderList(2);
    engine::GameObject* yellow = ShownRow(page, OrderEnum::yellow);
    engine::GameObject* red = ShownRow(page, OrderEnum::red);
    ASSERT_TRUE(yellow && red);
    // New orders are appended to the list, but the row of the last one stands first on the page.
    EXPECT_LT(yellow->transform()->GetSiblingIndex(), red->transform()->GetSiblingIndex()) << "newer above";
    EXPECT_EQ(Text(yellow, "btnAdSub"), "1/20");

    Tap(yellow->transform(), "btnAdSub");
    // The ad uses the last of the twenty and adds an hour of app time: 24:00:00 becomes 23:00:00.
    EXPECT_EQ(shown[1].hasAdCount, 20);
    EXPECT_FLOAT_EQ(shown[1].hasTime, 3600);
    EXPECT_EQ(Text(yellow, "btnAdSub"), "0/20");
    EXPECT_EQ(Text(yellow, "time/time"), "23:00:00");
    auto* btn = Find(yellow->transform(), "btnAdSub")->GetComponent<engine::Button>();
    EXPECT_FALSE(btn->interactable) << "twenty ads a day";
    // Pressed directly, without Tap, to show that a button that is not interactable counts no ad.
    btn->Press();
    Advance(0.3f);
    EXPECT_EQ(shown[1].hasAdCount, 20);

    // The first start of the next day gives twenty more.
    App_61::GameManager->ResetNextDayData();
    Advance(1.0f);
    EXPECT_EQ(Text(yellow, "btnAdSub"), "20/20");
    EXPECT_TRUE(btn->interactable);
}

// Walks the whole redeem: offer button, player ID, confirmation, order. The diamonds leave the
// balance only at the last step.
TEST_F(Withdraw, DiamondRedeemThroughPlayerIdToOrder) {
    data().zuanShi = 9999.9;
    auto* list = OpenList();
    auto* page = Page(list);
    auto* empty = Find(page, Prefix() + "EmptyOrders");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->activeSelf()) << "a new player's list says it has no orders yet";
    EXPECT_EQ(TextAt(page, Prefix() + "EmptyOrders"), "No orders yet");
    Tap(page, Prefix() + "DiamondRow/btnChange");
    EXPECT_EQ(LastTip(), "Not enough diamonds to redeem this pack, please check your balance.");
    // The first value names the offer (1 diamonds, 2 coins, 3 level), the second the outcome (1
    // refused, 2 accepted).
    EXPECT_EQ(CountTracked("c_redeem", "1", "1"), 1);
    EXPECT_EQ(Screen(EUITYPE::UIEnterID_61), nullptr);

    data().zuanShi = 10000;
    Tap(page, Prefix() + "DiamondRow/btnChange");
    EXPECT_EQ(CountTracked("c_redeem", "1", "2"), 1);
    // The ID screen holds its buttons during the opening animation, so it gets time before it is
    // used.
    Advance(2.0f);
    auto* enter = Screen<UIEnterID_61>(EUITYPE::UIEnterID_61);
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(enter->data.id, 2);
    EXPECT_FALSE(enter->isLevel);

    // An empty ID is refused and the screen stays; any text goes on.
    Tap(enter, "Panel/btnSubmit");
    EXPECT_EQ(LastTip(), "Please enter your Player ID");
    // Time enough for the screen to have closed, had the empty ID been accepted.
    Advance(1.0f);
    EXPECT_NE(Screen(EUITYPE::UIEnterID_61), nullptr);
    enter->input->SetText("Racer 4711");
    Tap(enter, "Panel/btnSubmit");
    Advance(1.0f);
    EXPECT_EQ(Screen(EUITYPE::UIEnterID_61), nullptr);
    // The confirmation opens after the ID screen, so it needs its own opening time before the tap.
    Advance(1.5f);
    auto* tip = Screen<UIOrderTip_61>(EUITYPE::UIOrderTip_61);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(TextAt(tip, "Panel/Pack/willGetText"), "1000");
    EXPECT_EQ(TextAt(tip, "Panel/Time/orderTime"), "24:00:00");
    EXPECT_EQ(TextAt(tip, "Panel/ordetTip"), "YOU MUST WATCH 50 VIDEOS TO ACTIVATE ORDER.");
    EXPECT_EQ(data().zuanShi, 10000) << "nothing is paid before the confirmation";

    // Set to a value other than zero so that the reset by the new order can be seen.
    data().diamondBaoLiuCount = 2;
    Tap(tip, "Panel/btnOk");
    EXPECT_EQ(data().zuanShi, 0);
    EXPECT_EQ(data().diamondBaoLiuCount, 0);
    ASSERT_EQ(WZManage_61::GetOrderList(2).size(), 1u);
    EXPECT_EQ(WZManage_61::GetOrderList(2)[0].state, OrderEnum::red);
    EXPECT_EQ(TextAt(list, "Body/Top/Balances/Diamond/zuanShi"), "0");
    EXPECT_NE(ShownRow(page, OrderEnum::red), nullptr) << "the list is redrawn at once";
    EXPECT_FALSE(empty->activeSelf()) << "the line goes with the first order";
    EXPECT_EQ(CountTracked("gb08_cash11"), 1);
    Advance(1.0f);
    EXPECT_EQ(Screen(EUITYPE::UIOrderTip_61), nullptr);
}

TEST_F(Withdraw, ConfirmationRefusedWhenTheBalanceNoLongerReaches) {
    // The confirmation was opened with enough diamonds, then some were spent.
    data().zuanShi = 10000;
    // Opens the confirmation directly for game 3, skipping the ID screen, so that the balance can
    // change while it is open.
    auto* tip = Open<UIOrderTip_61>(EUITYPE::UIOrderTip_61,
                                    engine::Params::Of(*MyUIJson::config.SkinExchange.get(3), false));
    ASSERT_NE(tip, nullptr);
    data().zuanShi = 400;
    Tap(tip, "Panel/btnClose");
    EXPECT_EQ(data().zuanShi, 400);
    EXPECT_TRUE(WZManage_61::GetOrderList(3).empty());
    // Neither order event may be sent when no order was made.
    EXPECT_EQ(CountTracked("gb08_cash11") + CountTracked("gb10_cash21"), 0);
    Advance(1.0f);
    EXPECT_EQ(Screen(EUITYPE::UIOrderTip_61), nullptr);
}

// One press on an offer with the level and coins the player has then. An empty v1 means that no
// c_redeem event may be sent. The level is stored from 0, so 298 is level number 299.
struct RedeemCase {
    const char* what;
    const char* button;
    int level;
    float coins;
    bool opensEnterId;
    const char* tip;
    const char* v1;
    const char* v2;
};

class RedeemRefusals : public Withdraw, public ::testing::WithParamInterface<RedeemCase> {};

TEST_P(RedeemRefusals, TipEventAndNextScreen) {
    const RedeemCase& c = GetParam();
    data().level = c.level;
    data().jinBi = c.coins;
    auto* page = Page(OpenList());
    Tap(page, Prefix() + c.button);
    // An accepted offer leads to the ID screen; a refused one shows its tip and stays on the list.
    EXPECT_EQ(Screen(EUITYPE::UIEnterID_61) != nullptr, c.opensEnterId) << c.what;
    EXPECT_EQ(LastTip(), c.tip) << c.what;
    if (*c.v1)
        EXPECT_EQ(CountTracked("c_redeem", c.v1, c.v2), 1) << c.what;
    else
        EXPECT_EQ(CountTracked("c_redeem"), 0) << c.what;
}

// Each limit is tried just below it, and the level also exactly on it: 298 and 299 for level 300,
// 1199999 coins for the price of 1200000, and 1999999 for 2000000.
INSTANTIATE_TEST_SUITE_P(
    Offers, RedeemRefusals,
    ::testing::Values(RedeemCase{"level number 299", "LevelRow/btnChangeLV", 298, 0, false,
                                 "You need to complete Lv.300", "3", "1"},
                      RedeemCase{"level number 300", "LevelRow/btnChangeLV", 299, 0, true, "", "3", "2"},
                      RedeemCase{"one coin short of the first price", "CoinRow/btnChangeCoin1", 0, 1199999,
                                 false, "Not enough coins to exchange the diamonds.", "2", "1"},
                      RedeemCase{"second exchange refuses without an event", "CoinRow/btnChangeCoin2", 0,
                                 1999999, false, "Not enough coins to exchange the diamonds.", "", ""}));

TEST_F(Withdraw, DebugButtonsMoveTheClockEachStateReads) {
    // The row's debug buttons need this switch; it is set before the list opens.
    WZManage_61::debugConfig.isTestForceBtn = true;
    struct Case {
        OrderEnum state;
        const char* button;
        const char* label;   // the row's label the button must move
        const char* before;  // its first characters before and after the press
        const char* after;
    } cases[] = {
        // A red order reads its wall-clock window, never hasTime.
        {OrderEnum::red, "addRedTime", "time/time", "23:59:", "18:59:"},
        {OrderEnum::red, "addRedAdCount", "progress/Image/Text", "0/50", "5/50"},
        {OrderEnum::yellow, "addYellowTime", "time/time", "24:00:00", "19:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each case starts with a single order; one left from the case before would add a row.
        data().dicGameOrderData.clear();
        data().zuanShi = 10000;
        SetAdsShown(0);
        ASSERT_NE(WZManage_61::PlaceOrder(2, false), nullptr);
        // The state is forced on the fresh order, so the yellow case starts with no app time
        // counted and reads 24:00:00.
        WZManage_61::GetOrderList(2).front().state = c.state;
        auto* page = Page(OpenList());
        engine::GameObject* row = ShownRow(page, c.state);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Text(row, c.label).substr(0, std::string(c.before).size()), c.before);
        Tap(row->transform(), c.button);
        // The row is looked up again after the press because the page has been redrawn. The time
        // buttons take off five hours, the ad button adds five ads.
        EXPECT_EQ(Text(ShownRow(page, c.state), c.label).substr(0, std::string(c.after).size()), c.after);
        EXPECT_EQ(WZManage_61::GetOrderList(2).front().state, c.state);
        // Closed so that the next case opens the list on its own order.
        ui->CloseUI(EUITYPE::UIWithdraw_61);
        Advance(1.0f);
    }
}

TEST_F(Withdraw, LevelRowGoneAfterTheFirstLevelOrder) {
    // Stored level 299 is level number 300, so the offer's progress is full.
    data().level = 299;
    auto* page = Page(OpenList());
    EXPECT_TRUE(ActiveAt(page, Prefix() + "LevelRow"));
    EXPECT_EQ(TextAt(page, Prefix() + "LevelRow/progressText_LV"), "300/300");
    ASSERT_NE(WZManage_61::PlaceOrder(2, true), nullptr);
    // The order was placed behind the open list, which has to be told to redraw.
    Screen<UIWithdraw_61>(EUITYPE::UIWithdraw_61)->RefreshAll();
    EXPECT_FALSE(ActiveAt(page, Prefix() + "LevelRow"));
    EXPECT_EQ(Text(ShownRow(page, OrderEnum::red), "money"), "2000") << "a level order pays double";
}

TEST_F(Withdraw, CoinExchangePaysCoinsAndFliesDiamondsIntoTheList) {
    // A fresh record collects its coins from chests alone until they stop paying.
    ASSERT_EQ(data().jinBi, 0);
    int chests = 0;
    // Chests are opened until one pays nothing; the limit of 1000 ends the loop should they never
    // stop paying.
    for (float coins; (coins = WZManage_61::GetLevelCoin()) > 0 && chests < 1000; ++chests)
        data().jinBi += coins;
    EXPECT_EQ(data().jinBi, 1200000) << "chests pay until the first exchange's price, after " << chests;
    data().zuanShi = 100;
    auto* list = OpenList();
    auto* page = Page(list);
    EXPECT_EQ(TextAt(page, Prefix() + "CoinRow/btnChangeCoin1/willGet"), "5 DIAMONDS");
    EXPECT_EQ(TextAt(page, Prefix() + "CoinRow/btnChangeCoin2/costCoin2"), "2000000");
    Tap(page, Prefix() + "CoinRow/btnChangeCoin1");
    // The price is the whole balance of 1200000, which leaves 0.
    EXPECT_EQ(data().jinBi, 0);
    EXPECT_EQ(data().zuanShi, 105) << "credited as the flight starts";
    EXPECT_EQ(CountTracked("c_redeem", "2", "2"), 1);
    // The record is right at once, but the labels at the top are checked only after the flight has
    // landed.
    Advance(3.0f);
    EXPECT_EQ(TextAt(list, "Body/Top/Balances/Diamond/zuanShi"), "105");
    EXPECT_EQ(TextAt(list, "Body/Top/Balances/Coin/jinBi"), "0");
}

TEST_F(Withdraw, TabsSlideThePagesAndSwitchTheBackground) {
    auto* list = OpenList();
    ASSERT_EQ(list->arrPage.size(), 3u);
    EXPECT_EQ(list->selectIndex, 1);
    EXPECT_EQ(list->gameBg->spritePath(), "UIRes/WZRes/bg_game2");
    // Reads the page's position from the live transform at each call, so it can be used before and
    // after a slide.
    auto x = [&](int i) {
        return dynamic_cast<engine::RectTransform*>(list->arrPage[i].Get())->anchoredPosition().x;
    };
    EXPECT_FLOAT_EQ(x(1), 0);
    EXPECT_FLOAT_EQ(x(0), 852);
    EXPECT_TRUE(ActiveAt(list->arrGameBtn[1], "B"));
    EXPECT_FALSE(ActiveAt(list->arrGameBtn[1], "S"));

    Tap(list->arrGameBtn[0], "");
    // Together with the 0.3 s inside Tap this lets the slide and the fade finish, so exact end
    // values can be compared.
    Advance(0.4f);
    EXPECT_EQ(list->selectIndex, 0);
    EXPECT_FLOAT_EQ(x(0), 0);
    EXPECT_FLOAT_EQ(x(1), 852) << "the old page leaves to the right";
    // The page that left is also faded out, so coming back has to restore its alpha as well as its
    // place.
    EXPECT_FLOAT_EQ(list->arrPage[1]->GetComponent<engine::CanvasGroup>()->alpha, 0);
    EXPECT_EQ(list->gameBg->spritePath(), "UIRes/WZRes/bg_game1");
    EXPECT_TRUE(ActiveAt(list->arrGameBtn[0], "B"));
    EXPECT_FALSE(ActiveAt(list->arrGameBtn[1], "B"));

    // Back again: the page comes in opaque.
    Tap(list->arrGameBtn[1], "");
    Advance(0.4f);
    EXPECT_FLOAT_EQ(x(1), 0);
    EXPECT_FLOAT_EQ(list->arrPage[1]->GetComponent<engine::CanvasGroup>()->alpha, 1);
    // The opening event is sent once for the visit; changing tabs does not repeat it.
    EXPECT_EQ(CountTracked("s_redeem"), 1);
}

// The list pauses the game when it opens, so closing it has to set the state back to Start.
TEST_F(Withdraw, LeavingResumesTheGame) {
    auto* list = OpenList();
    Tap(list, "Body/Top/btnBack");
    Advance(1.0f);
    EXPECT_EQ(Screen(EUITYPE::UIWithdraw_61), nullptr);
    EXPECT_EQ(MainManager::GameState, GameState::Start);
}

}  // namespace
}  // namespace econ_screens
