// Chest items and pieces: the weight row by balance, the weighted draws,
// production near completion, and the tables a broken run could lack.

#include <map>

#include "EconomyFixture.h"
#include "engine/core/Random.h"

namespace {

using Skins = EconomyFixture;

// The ratio is the balance over 10000, and a row includes its lower edge but not its upper:
// 5999.99 is still in "0,0.6" while 6000 is in "0.6,0.7". Balances outside every row, such as
// 25000 or -50, are expected to get the last one.
TEST_F(Skins, WeightRowFollowsTheBalanceRatio) {
    const std::pair<double, const char*> cases[] = {
        {0, "0,0.6"},        {5999.99, "0,0.6"}, {6000, "0.6,0.7"},  {9500, "0.95,0.999"},
        {9999.9, "0.999,1"}, {10000, "0.999,1"}, {25000, "0.999,1"}, {-50, "0.999,1"}};
    for (auto [balance, key] : cases) {
        data().zuanShi = balance;
        EXPECT_EQ(WZManage_61::GetSkinWeightKey(), key) << balance;
    }
}

TEST_F(Skins, WeightedDrawsPickByRunningTotal) {
    // Every value of the integer draw, through a seed whose first draw over
    // [0, sum) is that value: each index owns exactly its weight of them.
    auto drawn = [this](const std::vector<int>& weights, int value) {
        int sum = 0;
        for (int w : weights) sum += w;
        // Searches upward for a seed whose first draw is the wanted value. It ends only if value
        // lies in [0, sum), so weights that add up to 0 cannot go through this helper and are
        // checked separately below.
        uint32_t seed = 1;
        while (engine::Random(seed).Range(0, sum) != value) ++seed;
        // Reseeding puts the engine's generator where the trial one started, so the draw inside
        // GetWeightIndex repeats the value just found.
        engine->random.Seed(seed);
        return WZManage_61::GetWeightIndex(weights);
    };
    struct Case {
        std::vector<int> weights;
        // Has as many entries as the weights add up to. For {0, 5, 5} the running totals are 0, 5
        // and 10, so draw 4 picks index 1 and draw 5 already picks index 2.
        std::vector<int> byValue;  // the index each draw value 0, 1, … picks
    } cases[] = {{{0, 5, 5}, {1, 1, 1, 1, 1, 2, 2, 2, 2, 2}},
                 {{2, 0, 3}, {0, 0, 2, 2, 2}},
                 {{1, 1}, {0, 1}},
                 {{0, 0, 4}, {2, 2, 2, 2}}};
    for (const auto& c : cases)
        for (int v = 0; v < static_cast<int>(c.byValue.size()); ++v)
            EXPECT_EQ(drawn(c.weights, v), c.byValue[v])
                << "draw " << v << " of weights " << c.weights.size();

    // With nothing to draw from, both overloads fall back to index 0.
    EXPECT_EQ(WZManage_61::GetWeightIndex(std::vector<int>{}), 0);
    EXPECT_EQ(WZManage_61::GetWeightIndex(std::vector<int>{0, 0, 0}), 0);
    EXPECT_EQ(WZManage_61::GetWeightIndex(std::vector<float>{}), 0);
    EXPECT_EQ(WZManage_61::GetWeightIndex(std::vector<float>{0, 0}), 0);
    // Weights 1, 0 and 5 should give roughly 67 and 333 of the 400 draws, far enough apart for a
    // plain comparison to hold.
    std::map<int, int> seen, seenF;
    for (int i = 0; i < 400; ++i) {
        ++seen[WZManage_61::GetWeightIndex(std::vector<int>{1, 0, 5})];
        ++seenF[WZManage_61::GetWeightIndex(std::vector<float>{1, 0, 5})];
    }
    EXPECT_EQ(seen.count(1), 0u);  // a zero weight past position 0 is never drawn
    EXPECT_GT(seen[2], seen[0]);
    EXPECT_EQ(seenF.count(1), 0u);
    EXPECT_GT(seenF[2], seenF[0]);
}

TEST_F(Skins, ProductionNeverCompletesAnItem) {
    const auto& items = MyUIJson::config.SkinExchangeChild;
    struct Case {
        const char* title;
        float count;
        float expected;  // -1: one of the row's amounts
    };
    // An item's target is the last figure of its grade's arrRang: 100 for S, 75 for A, 50 for B.
    // One S at 99.95 would pass 100 with another 0.1 and gets 0, while at 99.85 it ends on 99.95
    // and gets its piece. One A at 74.5 would land exactly on 75 with 0.5, and that is refused
    // too.
    const Case cases[] = {
        {"One S", 99.95f, 0}, {"One S", 99.85f, 0.1f}, {"One S", 0, 0.1f},
        {"One A", 74.5f, 0},  {"One B", 60, 0},        {"One A", 10, -1},
    };
    for (const auto& c : cases) {
        data().dicSkinCount[c.title].count = c.count;
        float b = WZManage_61::GetProduceSkinCount(*items.get(c.title));
        if (c.expected >= 0)
            EXPECT_FLOAT_EQ(b, c.expected) << c.title << " at " << c.count;
        else
            EXPECT_TRUE(b == 0.5f || b == 1.0f) << b;
    }
    // 99.85 plus 0.1 is 99.95, short of 100, yet it counts as the maximum: from there the first
    // case above yields nothing more.
    data().dicSkinCount["One S"].count = 99.85f;
    WZManage_61::AddSkinCount("One S", WZManage_61::GetProduceSkinCount(*items.get("One S")));
    EXPECT_TRUE(WZManage_61::GetSkinIsMax("One S"));
    EXPECT_FALSE(WZManage_61::GetSkinIsMax("One A"));
    EXPECT_EQ(WZManage_61::GetSkinNeedCount(*items.get("One B")), 50.0f);

    // Rows the tables lack give nothing instead of failing.
    SkinExchangeChild stray{"Stray", "", "", 1, "", "X"};
    EXPECT_EQ(WZManage_61::GetProduceSkinCount(stray), 0.0f);
    EXPECT_FALSE(WZManage_61::GetSkinIsMax("No such item"));
    // Asking about an unknown title must not create a record for it as a side effect.
    EXPECT_FALSE(data().dicSkinCount.contains("No such item"));
    MyUIJson::config.SkinProductionWeight.get("A")->arr_string = {"1,1"};  // one row for two ranges
    // A count of 50 falls in the second range, 40 to 75, whose weight row has just been taken
    // away.
    data().dicSkinCount["One A"].count = 50;
    EXPECT_EQ(WZManage_61::GetProduceSkinCount(*items.get("One A")), 0.0f);
    EXPECT_TRUE(log.Contains("has no usable weights"));
}

TEST_F(Skins, ChestItemsOnePerChosenGame) {
    // Deliberately not in id order: the titles must follow the player's choice, not the table.
    data().arrSelectSkinId = {2, 1, 3};
    for (int i = 0; i < 50; ++i) {
        auto titles = WZManage_61::GetArrSkinId();
        ASSERT_EQ(titles.size(), 3u);
        EXPECT_EQ(MyUIJson::config.SkinExchangeChild.get(titles[0])->type, 2);
        EXPECT_EQ(MyUIJson::config.SkinExchangeChild.get(titles[1])->type, 1);
        EXPECT_EQ(MyUIJson::config.SkinExchangeChild.get(titles[2])->type, 3);
    }
    // A complete item's weight is zeroed in the loaded row for the rest of the run.
    data().dicSkinCount["Two B"].count = 50;
    // Called for its side effect on the weights; the titles are ignored.
    WZManage_61::GetArrSkinId();
    // The weight lists go by position in the choice, not by game id. Game 2 was chosen first, so
    // its items use arr_int, and the full "Two B" is the second of them.
    EXPECT_EQ(MyUIJson::config.SkinWeight.get("0,0.6")->arr_int, (std::vector<int>{1, 0}));
    data().dicSkinCount["Two B"].count = 0;
    WZManage_61::GetArrSkinId();
    EXPECT_EQ(MyUIJson::config.SkinWeight.get("0,0.6")->arr_int, (std::vector<int>{1, 0}));

    // Ten passes of the debug test never fill an item.
    WZManage_61::GetTest();
    for (const auto& [title, pieces] : data().dicSkinCount) {
        EXPECT_FALSE(WZManage_61::GetSkinIsMax(title)) << title;
    }
}

TEST_F(Skins, ChestItemsSurviveTablesThatDoNotFit) {
    // A reference into the loaded configuration, so the edits below are what the next draw sees.
    auto& row = *MyUIJson::config.SkinWeight.get("0,0.6");
    row.arr2_int = {0, 0, 0, 0, 50};        // longer than game 2's two items
    row.arr3_int = {};                      // no weights at all
    data().arrSelectSkinId = {1, 2, 9, 3};  // 9 is no game of the table
    for (uint32_t seed = 1; seed < 100; ++seed) {
        engine->random.Seed(seed);
        // Four chosen ids give three titles because the unknown game is skipped. Game 2's only
        // weight sits at index 4, beyond its two items, so its first item is given; game 3 has no
        // weights and also gets its first.
        auto titles = WZManage_61::GetArrSkinId();
        ASSERT_EQ(titles.size(), 3u);
        EXPECT_EQ(titles[1], "Two S");
        EXPECT_EQ(titles[2], "Three A");
    }
    EXPECT_TRUE(log.Contains("game 9 has no items"));

    MyUIJson::config.SkinWeightKeyList = {"0,1"};  // a key without a row
    auto titles = WZManage_61::GetArrSkinId();
    // Without a usable row every game gives its first item.
    EXPECT_EQ(titles, (std::vector<std::string>{"One S", "Two S", "Three A"}));
    MyUIJson::config.SkinWeightKeyList.clear();
    EXPECT_EQ(WZManage_61::GetArrSkinId().size(), 3u);
}

TEST_F(Skins, AutomaticChoiceTakesTheThreeFirstByPriority) {
    WZManage_61::CreatorInitSelect();
    // A smaller priority number comes first: game 2 has 1, game 3 has 2 and game 1 has 3.
    EXPECT_EQ(data().arrSelectSkinId, (std::vector<int>{2, 3, 1}));
    // A choice already made stays as it is, even with fewer than three games.
    data().arrSelectSkinId = {1};
    WZManage_61::CreatorInitSelect();
    EXPECT_EQ(data().arrSelectSkinId, (std::vector<int>{1}));
}

TEST_F(Skins, SwitchPrefersTheForcedValueThenTheSdkThenTheDebugConfig) {
    struct Case {
        std::optional<bool> forced;
        bool fun, debug, on;
    };
    // The last two rows show that a forced value wins in both directions: false over two sources
    // that say on, true over two that say off.
    const Case cases[] = {{std::nullopt, false, false, false},
                          {std::nullopt, true, false, true},
                          {std::nullopt, false, true, true},
                          {false, true, true, false},
                          {true, false, false, true}};
    for (const auto& c : cases) {
        WZManage_61::isForecOpen = c.forced;
        SdkAb::_allowGameFun = c.fun;
        WZManage_61::debugConfig.isWzForceOpen = c.debug;
        EXPECT_EQ(WZManage_61::wzIsOpen(), c.on) << c.fun << c.debug;
    }

    // Records the screen callbacks in the order they run, since closing has to shut the gift
    // before the top bar.
    std::vector<std::string> calls;
    WZManage_61::screens.openTopBar = [&] { calls.push_back("open top"); };
    WZManage_61::screens.closeTopBar = [&] { calls.push_back("close top"); };
    WZManage_61::screens.closeGift = [&] { calls.push_back("close gift"); };
    WZManage_61::isForecOpen = true;
    WZManage_61::RefreshWZIsOpen();
    WZManage_61::isForecOpen = false;
    WZManage_61::RefreshWZIsOpen();
    EXPECT_EQ(calls, (std::vector<std::string>{"open top", "close gift", "close top"}));
    // The test never chose any games itself, so the three ids show that refreshing the switch also
    // makes the automatic choice.
    EXPECT_EQ(data().arrSelectSkinId.size(), 3u);
}

}  // namespace
