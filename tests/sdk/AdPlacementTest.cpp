/*
 * Drives ad placements and their show filters through the test fixture, mostly without the ads
 * manager on top. A placement asks its filters before a show, and filters that pass are told of
 * the show through OnShow, which moves the state they keep in PlayerPrefs. The tests therefore
 * alternate Filter and OnShow, move the engine's wall clock, then read the stored keys and the log
 * lines. Where host traffic matters, a FakeHost is built and the platform set to Android before
 * OnGameInit, since the bridge is chosen there.
 */
#include "FakeHost.h"
#include "SdkFixture.h"
#include "sdk/AdFilterCount.h"
#include "sdk/AdFilterFirstNoShow.h"
#include "sdk/AdFilterTime.h"
#include "sdk/AdFilterVip.h"
#include "sdk/BannerAd.h"
#include "sdk/FullAd.h"
#include "sdk/RewardAd.h"

namespace {
using Placement = SdkFixture;
using engine::PlayerPrefs;

// The text form is `key,value#` for each pair, in insertion order. A null value and an empty key
// both leave their pair out: Put12(null, 5) yields only `ext_key2,5#`. Booleans are written with a
// capital, as `True`.
TEST(AdEventText, PairsInOrderPut) {
    struct Case {
        AdEvent event;
        const char* text;
    };
    std::vector<Case> cases;
    cases.push_back({AdEvent(), ""});
    cases.push_back({AdEvent().Put1("a").Put("k", 1), "ext_key1,a#k,1#"});
    cases.push_back({AdEvent().Put12(SdkValue(), 5).Put("", "dropped").Put("f", true), "ext_key2,5#f,True#"});
    cases.push_back({AdEvent().Put({{"z", "1"}, {"y", "2"}}), "z,1#y,2#"});
    for (auto& c : cases) EXPECT_EQ(c.event.ToString(), c.text);
}

// Runs `checks` Filter calls, with OnShow after every pass (as a real show would).
std::string Pattern(Placement&, IAdFilter& f, AdPosition& ad, int checks) {
    std::string out;
    for (int i = 0; i < checks; ++i) {
        bool pass = f.Filter(ad);
        out += pass ? 'S' : '.';
        // Calling OnShow only after a pass matters for the count filter: it restarts the interval,
        // so calling it after a refusal would keep the filter closed.
        if (pass) f.OnShow(ad);
    }
    return out;
}

// Each pattern is one filter's answers from empty storage. With count 2 the first check passes,
// the show sets the count to 0, two refusals raise it to 2, and the next check passes, giving
// `S..S..S`. Each case has its own record name, so no filter sees another's stored count.
TEST_F(Placement, CountingFiltersFollowTheirThresholds) {
    Sdk::OnGameInit();
    FullAd ad("fl_x", 3);
    struct Case {
        const char* what;
        std::shared_ptr<IAdFilter> filter;
        const char* pattern;
    };
    std::vector<Case> cases = {
        {"count 2", std::make_shared<AdFilterCount>("c2", "", "", 2, false), "S..S..S"},
        {"count 0", std::make_shared<AdFilterCount>("c0", "", "", 0, false), "SSSS"},
        {"count -3", std::make_shared<AdFilterCount>("cm", "", "", -3, false), "SSS"},
        {"first 3", std::make_shared<AdFilterFirstNoShow>("f3", "", "", 3, false), "...SSS"},
        {"first 0", std::make_shared<AdFilterFirstNoShow>("f0", "", "", 0, false), "SS"},
    };
    for (auto& c : cases)
        EXPECT_EQ(Pattern(*this, *c.filter, ad, static_cast<int>(strlen(c.pattern))), c.pattern) << c.what;
    // The pattern ended with a show, so the stored count is back at 0. The default of -9 tells a
    // stored 0 from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("AdFilter_Count__c2", -9), 0);
    // Filter is called directly here, not through Pattern, so no OnShow runs and a written key
    // could only come from the checks themselves.
    AdFilterCount off("off", "", "", 0, false);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(off.Filter(ad));
    EXPECT_FALSE(PlayerPrefs::HasKey("AdFilter_Count__off")) << "a threshold below 1 never writes";
    EXPECT_EQ(PlayerPrefs::GetInt("AdFilter_First__f3"), 6) << "every check counts, also after passing";
    EXPECT_TRUE(log.Has("SdkMgr:[FullAd,name:fl_x,pId:3]---AdFilterCount:NO---hasCount:0---target:2"));
    EXPECT_TRUE(log.Has("SdkMgr:[FullAd,name:fl_x,pId:3]---AdFilterCount:YES(Never)---target:2"));
    EXPECT_TRUE(
        log.Has("SdkMgr:[FullAd,name:fl_x,pId:3]---AdFilterFirstNoShow:NO---hadCheckTimes:2---target:3"));
}

// The gap is taken as an absolute value, so a clock set back by 31 s opens the filter just as 31 s
// of waiting would, while 29 s back keeps it closed. The limit itself passes: exactly 30 s is
// enough.
TEST_F(Placement, TimeFilterMeasuresTheGapEitherWay) {
    Sdk::OnGameInit();
    FullAd ad("fl_t", 4);
    AdFilterTime f("t30", "", "", 30, false);
    const int64_t shown = 1'700'000'000'000;
    struct Case {
        int64_t offsetMs;
        bool pass;
    };
    EXPECT_TRUE(f.Filter(ad)) << "never shown: stored 0";
    engine->wallClock.SetUtcMillis(shown);
    f.OnShow(ad);
    // The show time is kept as decimal text because milliseconds since 1970 do not fit the 32-bit
    // integers of GetInt.
    EXPECT_EQ(PlayerPrefs::GetString("AdFilter_Time__t30"), "1700000000000");
    for (auto c : {Case{29'500, false}, Case{30'000, true}, Case{-29'000, false}, Case{-31'000, true}}) {
        engine->wallClock.SetUtcMillis(shown + c.offsetMs);
        EXPECT_EQ(f.Filter(ad), c.pass) << c.offsetMs;
    }
    engine->wallClock.SetUtcMillis(shown + 29'500);
    f.Filter(ad);
    // The logged gap is in whole seconds with the fraction dropped, so 29.5 s reads 29. The colon
    // before the target is the full-width character and has to match exactly.
    EXPECT_TRUE(log.Has("SdkMgr:[FullAd,name:fl_t,pId:4]---AdFilterTime:NO---hasTime:29's---target：30's"));
}

TEST_F(Placement, RemoteThresholdOverridesTheDefault) {
    FakeHost host;
    host.strings["AbContent|ads_config"] = R"({"skip":"0"})";
    Mgr::platform = SdkPlatform::Android;
    Sdk::OnGameInit();
    FullAd ad("fl_r", 5);
    AdFilterCount f("r", "ads_config", "skip", 5, false);
    // A show first puts the count at 0, where the default threshold of 5 would refuse. The pass on
    // the next line can then only come from the remote 0.
    f.OnShow(ad);
    EXPECT_TRUE(f.Filter(ad)) << "remote 0 switches the filter off";
    EXPECT_EQ(f._intervalCount, 0);
    // The count is still 0, so falling back to the default of 5 would refuse here; passing shows
    // that the fetched 0 was kept.
    host.strings.erase("AbContent|ads_config");
    EXPECT_TRUE(f.Filter(ad)) << "without remote content the last value stays";
}

// Filters are asked in the order they were added, and the first refusal ends the check. This
// matters because asking a filter can change its stored count.
TEST_F(Placement, RefusingFilterStopsTheCheck) {
    Sdk::OnGameInit();
    FullAd ad("fl_stop", 6);
    auto first = std::make_shared<AdFilterFirstNoShow>("stop_first", "", "", 1, false);
    auto count = std::make_shared<AdFilterCount>("stop_count", "", "", 1, false);
    ad.AddAdFilter({first, count});
    EXPECT_FALSE(ad.CheckFilter4Show());
    EXPECT_FALSE(PlayerPrefs::HasKey("AdFilter_Count__stop_count")) << "the count filter was not asked";
    FullAd bare("fl_bare", 7);
    EXPECT_TRUE(bare.CheckFilter4Show());
}

// The VIP filter holds a callable and asks it at each check, so flipping the captured flag takes
// effect at the next PreShow without adding the filter again.
TEST_F(Placement, VipRefusesLoadsOfBannersAndFullAds) {
    Sdk::OnGameInit();
    bool vip = true;
    FullAd full("fl_vip", 8);
    full.AddAdFilter({std::make_shared<AdFilterVip>([&] { return vip; })});
    BannerAd banner("bn_vip", 9);
    banner.AddAdFilter({std::make_shared<AdFilterVip>([&] { return vip; })});
    EXPECT_FALSE(full.PreShow());
    EXPECT_FALSE(banner.PreShow());
    EXPECT_TRUE(log.Has("SdkMgr:[FullAd,name:fl_vip,pId:8]is VIP,cannot LoadAd/Show"));
    vip = false;
    EXPECT_TRUE(full.PreShow());
}

TEST_F(Placement, ShowsCountOnlyWhenTheHostShowed) {
    FakeHost host;
    Mgr::platform = SdkPlatform::Android;
    Sdk::OnGameInit();
    FullAd ad("fl_show", 10);
    // A refused show must leave the daily count alone, so the failing case comes first, while the
    // count is still 0.
    host.showResult = false;
    EXPECT_FALSE(ad.CheckShow(nullptr));
    EXPECT_EQ(ad.dailyCount, 0);
    host.showResult = true;
    EXPECT_TRUE(ad.CheckShow(nullptr));
    EXPECT_EQ(PlayerPrefs::GetInt("Daily_Count_fl_show"), 1);
    auto calls = host.Calls();
    EXPECT_EQ(std::get<std::string>(calls.back().args[1]), "ext_key1,fl_show#");
    // A second placement with the same name shares the stored key Daily_Count_fl_show, which is
    // how the count outlives the object.
    FullAd again("fl_show", 10);
    EXPECT_EQ(again.dailyCount, 1) << "read back when a placement is made";
}

TEST_F(Placement, BannerIsRequestedOnceThenToggled) {
    FakeHost host;
    Mgr::platform = SdkPlatform::Android;
    Sdk::OnGameInit();
    BannerAd banner("bn", 1);
    // Drops the calls made by the SDK start and the constructor, so the list below holds only what
    // SetVisible caused.
    host.ClearCalls();
    banner.SetVisible(true);
    banner.SetVisible(true);
    banner.SetVisible(false);
    banner.SetVisible(true);
    std::vector<std::string> sent;
    // HadCache is only a question to the host, so it is left out of the compared sequence.
    for (auto& m : host.Methods())
        if (m != "HadCache") sent.push_back(m);
    EXPECT_EQ(sent, (std::vector<std::string>{"Load2ShowBanner", "SetBannerVisible", "SetBannerVisible",
                                              "SetBannerVisible"}));
}

// One offer may be pressed twice: the host gets both requests, but the click is reported once and
// one listener is registered. A single reward report then runs one reward action, although two
// were passed in.
TEST_F(Placement, RewardedOfferIsClickedOnceAndCountsTheHostsShow) {
    FakeHost host;
    Mgr::platform = SdkPlatform::Android;
    Sdk::OnGameInit();
    RewardAd ad("rv", 20);
    ad.PreShow();
    int rewards = 0;
    ad.Load2ShowRewardAd([&] { ++rewards; }, nullptr);
    ad.Load2ShowRewardAd([&] { ++rewards; }, nullptr);
    EXPECT_EQ(host.Count("AdPageShow"), 1);
    EXPECT_EQ(host.Count("AdPageClick"), 1);
    EXPECT_EQ(host.Count("Load2ShowRewardAd"), 2);
    EXPECT_EQ(host.Count("AddAdListener"), 1);
    host.ReportAd(20, "OnAdShow");
    // Join waits for the host's report to be delivered, which fixes the order of the three
    // reports; the queued work itself runs on the main thread in Frames.
    host.Join();
    host.ReportAd(20, "OnRewarded");
    host.Join();
    host.AdCallback(20)->Invoke("OnRewarded", {99});  // another position: ignored
    host.Join();
    Frames();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(ad.dailyCount, 1);
    EXPECT_TRUE(Mgr::Instance()._adCallbacks[20].empty()) << "the placement's listener left after the reward";
}
}  // namespace
