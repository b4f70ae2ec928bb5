/*
 * Checks the flights of diamonds, coins and cards and the text tips that the effect screen plays
 * over the other screens. A test starts an effect with one call, checks what must have changed at
 * once, then advances time past the end and checks the rest. Balances go through the global game
 * data, while texts, events and tracking go through the static UIEffect_61::hooks. Flights also
 * share the press lock with the other screens, so a flight that ends without lowering it would
 * leave presses blocked.
 */
#include "UiTestSupport.h"
#include "engine/canvas/Button.h"
#include "engine/core/NumberText.h"

using namespace uitest;
using S = std::vector<std::string>;

namespace {

class EffectTest : public UiTest {
protected:
    UIEffect_61* fx = nullptr;
    engine::Text* diamondLabel = nullptr;
    std::vector<std::string> shown;

    // The base SetUp has to run first because it provides `ui`. The top bar is opened as well
    // because the diamond and coin flights look for their targets there. The hook records each
    // text requested for the diamond count, so a test can compare the whole count-up and not only
    // its last value.
    void SetUp() override {
        UiTest::SetUp();
        ui->OpenUI(EUITYPE::UIEffect_61);
        ui->OpenUI(EUITYPE::UIGameTop_61);
        fx = Screen<UIEffect_61>(EUITYPE::UIEffect_61);
        ASSERT_NE(fx, nullptr);
        auto* top = Screen<TestTopBar>(EUITYPE::UIGameTop_61);
        diamondLabel = top->zuanShiNode->gameObject->GetComponentInChildren<engine::Text>(true);
        UIEffect_61::hooks.GetDiamondStr = [this](double v) {
            std::string s = engine::DefaultText(v);
            shown.push_back(s);
            return s;
        };
    }
    // Must outlast the longest flight here, including its last arrival; otherwise the checks after
    // it would see a raised lock and a half-counted label.
    void RunFlight() { Advance(2.5f); }
};

TEST_F(EffectTest, DiamondFlightCreditsFirstAndCountsUpInEqualSteps) {
    auto& d = *App_61::gameData;
    d.zuanShi = 100;
    d.allZuanShi = 100;
    int tracked = 0;
    double seenByTracking = 0;
    UIEffect_61::hooks.OnGetDiamond = [&] {
        ++tracked;
        // Reads the balance at the moment of the call, which shows that tracking runs after the
        // credit: it sees 110, not 100.
        seenByTracking = App_61::gameData->zuanShi;
    };
    bool done = false;
    engine::Transform* target = Screen<TestTopBar>(EUITYPE::UIGameTop_61)->zuanShiNode.Get();
    // Remembered before the start, since the flight moves the target into its own layer and has to
    // put it back under this parent.
    engine::Transform* oldParent = target->parent();
    fx->AddZuanShiEffect({0, 0, 0}, 10, [&] { done = true; });

    EXPECT_EQ(d.zuanShi, 110) << "credited before anything animates";
    EXPECT_EQ(d.allZuanShi, 110);
    EXPECT_EQ(tracked, 1);
    EXPECT_EQ(seenByTracking, 110);
    EXPECT_TRUE(Locks().isPlayAnction());
    EXPECT_EQ(target->parent(), fx->tragetContent.Get()) << "the target waits in the effect layer";
    EXPECT_EQ(fx->zuanShiEfParent->childCount(), 6) << "model plus five copies";
    EXPECT_EQ(Sounds().PlayCount("diamond_get"), 1);

    // A press during the flight is dropped.
    ui->OpenUI(EUITYPE::UIOrderTip_61);
    auto* probe = Screen<ProbeScreen>(EUITYPE::UIOrderTip_61);
    // The handler is called directly, without a Button in between, so the drop comes from the
    // screen's own check of the lock.
    probe->OnClickNoAnction(probe->gameObject);
    EXPECT_TRUE(log.Has("isPlayAnction"));

    RunFlight();
    // Six texts go with the six arrival sounds. The first shows the old balance, 110 - 10 = 100,
    // and the other five add 10 / 5 = 2 each, so the last lands exactly on 110.
    EXPECT_EQ(shown, (S{"100", "102", "104", "106", "108", "110"}));
    EXPECT_EQ(diamondLabel->text(), "110");
    EXPECT_EQ(Sounds().PlayCount("diamond_reach"), 6);
    EXPECT_TRUE(done);
    EXPECT_FALSE(Locks().isPlayAnction()) << "the lock is lowered at the end";
    EXPECT_EQ(target->parent(), oldParent);
    EXPECT_FALSE(fx->zuanShiEfParent->gameObject->activeSelf());

    // Icons are reused: a second flight makes no new copies.
    fx->AddZuanShiEffect({0, 0, 0}, 0, nullptr, true);
    EXPECT_EQ(fx->zuanShiEfParent->childCount(), 6);
    // The play count adds up over the test, so the 1 is still the sound of the first flight.
    EXPECT_EQ(Sounds().PlayCount("diamond_get"), 1) << "no start sound when fast";
    RunFlight();
    EXPECT_EQ(d.zuanShi, 110) << "a zero flight still plays and changes nothing";
    EXPECT_FALSE(Locks().isPlayAnction());
}

TEST_F(EffectTest, DiamondsFlyToTheRedeemListWhenItIsOpen) {
    ui->OpenUI(EUITYPE::UIWithdraw_61);
    // Lets the page's opening animation end first, so the lock and the label are affected by the
    // flight alone.
    Advance(1);
    auto* page = Screen<TestPage>(EUITYPE::UIWithdraw_61);
    EXPECT_EQ(UIEffect_61::FindZuanShiTarget(), page->zuanShiLabel->transform()->parent());
    fx->AddZuanShiEffect({0, 0, 0}, 5);
    RunFlight();
    // The balance starts at 0 in this test, so the credited 5 is also the final text.
    EXPECT_EQ(page->zuanShiLabel->text(), "5");
    EXPECT_EQ(diamondLabel->text(), "0") << "the top bar's label is not touched";
}

TEST_F(EffectTest, CoinFlightAndItsZeroAmount) {
    auto& d = *App_61::gameData;
    d.jinBi = 50;
    std::vector<std::pair<std::string, std::string>> events;
    UIEffect_61::hooks.SendEvent = [&](const std::string& n, const std::string& v) {
        events.emplace_back(n, v);
    };
    bool done = false;
    // Unlike a diamond flight of zero, which still plays, zero coins skip the flight, its sound
    // and its event, and the callback runs before the call returns.
    fx->AddJinBiEffect({0, 0, 0}, 0, [&] { done = true; });
    EXPECT_TRUE(done) << "zero coins: the callback at once";
    EXPECT_FALSE(Locks().isPlayAnction());
    EXPECT_EQ(Sounds().PlayCount("diamond_get"), 0);
    EXPECT_TRUE(events.empty());

    done = false;
    fx->AddJinBiEffect({0, 0, 0}, 30, [&] { done = true; });
    EXPECT_EQ(d.jinBi, 80);
    // The event carries the new total, 50 + 30 = 80, and not the 30 gained. A single entry also
    // confirms that the zero call sent nothing.
    EXPECT_EQ(events, (std::vector<std::pair<std::string, std::string>>{{"get_coin", "80"}}));
    RunFlight();
    EXPECT_TRUE(done);
    auto* coinLabel = Screen<TestTopBar>(EUITYPE::UIGameTop_61)
                          ->jinBiNode->gameObject->GetComponentInChildren<engine::Text>(true);
    EXPECT_EQ(coinLabel->text(), "80");
    EXPECT_FALSE(Locks().isPlayAnction());
}

TEST_F(EffectTest, MissingTargetsCreditNothingAndCallNothing) {
    ui->CloseUI(EUITYPE::UIGameTop_61);  // parked: GetCom still finds it, so destroy it
    engine::Object::Destroy(Screen(EUITYPE::UIGameTop_61)->gameObject);
    // The destroyed top bar has to be gone before the flights search for their targets.
    Frame();
    bool called = false;
    App_61::gameData->zuanShi = 7;
    fx->AddZuanShiEffect({0, 0, 0}, 10, [&] { called = true; });
    fx->AddJinBiEffect({0, 0, 0}, 10, [&] { called = true; });
    // The missing card node is noticed before the empty list is: with a card button present, an
    // empty list calls back at once, but here the callback stays silent. Callers can't count on
    // the callback when a target is missing.
    fx->AddCardEffect({}, [&] { called = true; });
    EXPECT_TRUE(log.Has("没获取到钻石节点"));
    EXPECT_TRUE(log.Has("没获取到金币节点"));
    EXPECT_TRUE(log.Has("没有找到卡牌节点"));
    EXPECT_FALSE(called);
    EXPECT_EQ(App_61::gameData->zuanShi, 7);
    EXPECT_FALSE(Locks().isPlayAnction());
}

TEST_F(EffectTest, CardsFlyIntoTheCardButtonAndGoHome) {
    auto* holder = engine::GameObject::Create<engine::RectTransform>("Cards", fx->transform());
    std::vector<engine::Transform*> cards;
    for (int i = 0; i < 3; ++i)
        cards.push_back(
            engine::GameObject::Create<engine::RectTransform>("card", holder->transform())->transform());
    bool done = false;
    fx->AddCardEffect(cards, [&] { done = true; });
    EXPECT_TRUE(Locks().isPlayAnction());
    // For the flight a card leaves its holder and hangs directly under the effect screen.
    // Afterwards it returns to the holder switched off, so showing it again is up to its owner.
    EXPECT_EQ(cards[0]->parent(), fx->transform());
    Advance(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(Sounds().PlayCount("skin_reach"), 3);
    for (auto* c : cards) {
        EXPECT_EQ(c->parent(), holder->transform());
        EXPECT_FALSE(c->gameObject->activeSelf());
    }
    EXPECT_FALSE(Locks().isPlayAnction());
    // An empty list ends at once instead of holding the lock.
    done = false;
    fx->AddCardEffect({}, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(Locks().isPlayAnction());
}

TEST_F(EffectTest, TipsAreTranslatedAndReused) {
    // The brackets mark text that went through the translation hook, so an untranslated tip would
    // show up in the comparison.
    UIEffect_61::hooks.GetValue = [](const std::string& key) { return "<" + key + ">"; };
    fx->ShowStrTip("Please enter your Player ID");
    fx->ShowStrTip("second");  // the first is still showing: a new node
    engine::Transform* tips = fx->strTipContent.Get();
    ASSERT_EQ(tips->childCount(), 2);
    EXPECT_EQ(tips->GetChild(1)->gameObject->GetComponentInChildren<engine::Text>(true)->text(), "<second>");
    // The three parts add up to 1.8 s, and 0.1 s is left for frame rounding. Both tips started
    // together, so both are finished here.
    Advance(0.5f + 0.8f + 0.5f + 0.1f);
    EXPECT_FALSE(tips->GetChild(0)->gameObject->activeSelf());
    // A finished tip stays where its rise ended and is only switched off, not destroyed, which is
    // what leaves it available for the third tip.
    EXPECT_NEAR(tips->GetChild(0)->localPosition.y, 350, 1e-3);
    fx->ShowStrTip("third");  // a finished node is reused
    EXPECT_EQ(tips->childCount(), 2);
}

}  // namespace
