/*
 * Builds placements from an ad configuration file and checks what the game's ad buttons then do. A
 * test may first point the content root at a configuration of its own, then starts the SDK and the
 * ads manager in that order, and presses buttons through SDKManager::OnAdClick. Outcomes are read
 * from the reward counters, the log, the host's recorded calls and PlayerPrefs. Several tests call
 * ResetForTests to start the SDK again within one test, while the stored preferences carry over.
 */
#include <fstream>
#include <functional>

#include "FakeHost.h"
#include "SdkFixture.h"
#include "engine/resources/StreamingAssets.h"
#include "sdk/AdFilterCount.h"
#include "sdk/game/AdsData.h"
#include "sdk/game/AdsManager.h"

namespace {
using engine::PlayerPrefs;

// Adds switching of the content root to the SDK fixture. UseConfig has to come before Start,
// because the configuration is read during the start.
class AdsMgr : public SdkFixture {
protected:
    // The content root is global state, so it goes back to the shipped folder before the base
    // class cleans up; otherwise the next test would look for its files in this test's folder.
    void TearDown() override {
        engine::Paths::SetContentRoot(SLOTDRIFT_SOURCE_DIR "/content");
        SdkFixture::TearDown();
    }
    // A content root of this test's own with the given ad configuration.
    void UseConfig(const std::string& text) {
        auto root = dir / "content";
        std::filesystem::create_directories(root / "StreamingAssets/Config");
        // The stream is a temporary, so it is closed and the text is on disk at the end of this
        // statement, before anything can read it.
        std::ofstream(root / "StreamingAssets/Config/AdsConfig.json") << text;
        engine::Paths::SetContentRoot(root);
    }
    // The SDK starts first because the placements talk to its bridge. Tests of the boot sequence
    // call the steps themselves instead.
    void Start() {
        SDKManager::OnGameInit();
        AdsManager::Init();
    }
    // Only Error entries are returned, so ordinary log lines do not disturb the tests that count
    // errors.
    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> out;
        for (auto& e : log.Entries())
            if (e.level == engine::LogLevel::Error) out.push_back(e.text);
        return out;
    }
};

// Two full-screen entries share the name noDouble but differ in id and server id. The absence of a
// `fail` and a `getExtraSkin` entry is also relied on, by the test of types without an entry;
// adding either would break it.
const char* kTwoNoDouble = R"({"serverIdKey":"ads","adsIntervalKey":"gap",
  "bannerAds":{"adsName":"","adsId":1,"adsServerId":"bn"},
  "openAds":{"adsName":"","adsId":2,"adsServerId":"op"},
  "fullAds":[{"adsName":"noDouble","adsId":10,"adsServerId":"fa"},
             {"adsName":"noDouble","adsId":11,"adsServerId":"fb"}],
  "rewardAds":[{"adsName":"useTool","adsId":20,"adsServerId":"rv_tool"}]})";

// Guards the real content file: the numbers here have to change together with the shipped
// AdsConfig.json. No host is installed, so the local bridge answers the clicks.
TEST_F(AdsMgr, ShippedConfigurationBuildsEveryPlacement) {
    Start();
    EXPECT_TRUE(ErrorLines().empty());
    ASSERT_TRUE(AdsManager::bannerAd);
    EXPECT_EQ(AdsManager::FullAds.size(), 3u);
    EXPECT_EQ(AdsManager::RewardAds.size(), 6u);
    EXPECT_EQ(AdsManager::FullAds[0]->AdFilters->size(), 3u) << "first-show, shared time, count";
    // One log entry holds both lines, joined by the newline in the first literal, and must match
    // exactly, including the default values 2 and 1.
    EXPECT_TRUE(
        log.Has("SDK>>>>初始全屏广告:fl_no_double\n****首次不展示过滤器:fl_no_double_first****默认值:2\n"
                "****展示次数间隔过滤器:fl_no_double_count****默认值:1"));
    // The list names six types, matching the six rewarded placements counted above.
    for (auto t : {RewardAdsType::doubleDollar, RewardAdsType::getExtraBox, RewardAdsType::getExtraSkin,
                   RewardAdsType::reduceTime, RewardAdsType::useTool, RewardAdsType::giftAD}) {
        int got = 0;
        SDKManager::OnAdClick(t, [&] { ++got; });
        EXPECT_EQ(got, 1) << RewardAdsTypeName(t) << ": the local bridge rewards at once";
    }
}

// A click goes to every entry with the requested name, and each one runs the reward action, so one
// press on two noDouble entries gives 2. A configuration that repeats a name multiplies the reward
// accordingly.
TEST_F(AdsMgr, SameNameEntriesAreAllAsked) {
    UseConfig(kTwoNoDouble);
    Start();
    int rewards = 0;
    SDKManager::OnAdClick(FullAdsType::noDouble, [&] { ++rewards; });
    EXPECT_EQ(rewards, 2);
    EXPECT_TRUE(log.Has("SDK>>>>播放全屏广告:fb"));
}

// A type the configuration lacks must not leave a dead button: the reward action runs, the failure
// action does not, and the log mentions the gap once per type however often the button is pressed.
TEST_F(AdsMgr, AnAdTypeWithoutAnEntryActsAtOnceAndSaysSoOnce) {
    UseConfig(kTwoNoDouble);
    Start();
    struct Case {
        const char* what;
        // The calls are wrapped in lambdas because OnAdClick is overloaded on the ad type's enum,
        // so one function pointer could not serve both cases.
        std::function<void(engine::Action, engine::Action)> click;
        const char* line;
    } cases[] = {
        {"the retry after a crash",
         [](engine::Action r, engine::Action f) { SDKManager::OnAdClick(FullAdsType::fail, r, f); },
         "SDK>>>>Config/AdsConfig.json has no full-screen ad \"fail\": its buttons act at once, without an "
         "ad"},
        {"a rewarded claim",
         [](engine::Action r, engine::Action f) { SDKManager::OnAdClick(RewardAdsType::getExtraSkin, r, f); },
         "SDK>>>>Config/AdsConfig.json has no rewarded ad \"getExtraSkin\": its buttons act at once, without "
         "an "
         "ad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int rewarded = 0, failed = 0;
        for (int press = 0; press < 3; ++press) c.click([&] { ++rewarded; }, [&] { ++failed; });
        EXPECT_EQ(rewarded, 3);
        EXPECT_EQ(failed, 0);
        int lines = 0;
        // Adds 1 for each exact match, so a line repeated on the second or third press would make
        // the sum larger than 1.
        for (auto& e : log.Entries()) lines += e.text == c.line;
        EXPECT_EQ(lines, 1);
    }
}

// Before AdsManager::Init a click is dropped and its reward action does not run, unlike a click
// after Init on a type that has no entry.
TEST_F(AdsMgr, RequestsBeforeInitDoNothing) {
    SDKManager::OnGameInit();
    int rewards = 0;
    SDKManager::OnAdClick(RewardAdsType::useTool, [&] { ++rewards; });
    SDKManager::OnAdClick(FullAdsType::noDouble, [&] { ++rewards; });
    EXPECT_EQ(rewards, 0);
}

// The list repeats type 2 with thresholds 5 and 1, and the later one replaces the earlier.
// Whatever the order in the file, the result is first-show, time, count. Count goes last because
// being asked changes its stored value, so a chance refused by another filter must not use up its
// interval.
TEST_F(AdsMgr, FilterListKeepsTheLastOfEachTypeAndAsksCountLast) {
    UseConfig(
        R"({"serverIdKey":"ads","adsIntervalKey":"gap","bannerAds":{"adsName":""},"openAds":{"adsName":""},
      "fullAds":[{"adsName":"fail","adsId":12,"adsServerId":"ff","adsFiletr":[
        {"type":2,"abKey":"","defaultValue":5},{"type":3,"abKey":"","defaultValue":9},
        {"type":1,"abKey":"","defaultValue":1},{"type":2,"abKey":"","defaultValue":1}]}]})");
    FakeHost host;
    host.showResult = true;
    Mgr::platform = SdkPlatform::Android;
    Start();
    auto& filters = *AdsManager::FullAds[0]->AdFilters;
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters[0]->GetRecordKey(), "AdFilter_First__ff");
    // The time filter's key is named fl_all rather than after this placement, because its gap is
    // shared between full-screen ads.
    EXPECT_EQ(filters[1]->GetRecordKey(), "AdFilter_Time__fl_all");
    EXPECT_EQ(filters[2]->GetRecordKey(), "AdFilter_Count__ff");
    EXPECT_EQ(dynamic_cast<AdFilterCount&>(*filters[2])._intervalCount, 1) << "the later type-2 filter wins";

    int rewards = 0;
    auto click = [&] { SDKManager::OnAdClick(FullAdsType::fail, [&] { ++rewards; }); };
    click();  // refused by the first-show filter
    EXPECT_EQ(host.Count("Load2ShowAd"), 0);
    EXPECT_EQ(rewards, 1) << "a refused request still runs its reward action";
    EXPECT_FALSE(PlayerPrefs::HasKey("AdFilter_Count__ff"));
    click();  // shown
    EXPECT_EQ(host.Count("Load2ShowAd"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("AdFilter_Count__ff"), 0);
    // 10 s would satisfy the 9 written in the entry, but the shared 30 s gap applies, so the click
    // is still refused.
    engine->wallClock.Advance(10);
    click();  // refused by the shared 30 s filter: the count filter is not asked
    EXPECT_EQ(PlayerPrefs::GetInt("AdFilter_Count__ff"), 0);
    // 40 s have now passed since the show and the time filter opens. The count stands at 0 against
    // a threshold of 1, so this click is refused and raises it to 1, which lets the next click
    // show.
    engine->wallClock.Advance(30);
    click();  // the count filter skips this chance
    EXPECT_EQ(PlayerPrefs::GetInt("AdFilter_Count__ff"), 1);
    click();
    EXPECT_EQ(host.Count("Load2ShowAd"), 2);
    // Five clicks gave two shows and three refusals, and each ran the reward action once.
    EXPECT_EQ(rewards, 5);
}

// Each pass of the loop is one launch: ResetForTests clears the SDK's state but PlayerPrefs stays.
// The first launch stores InitOpenAds as 1, and the second finds it and both preloads and shows
// the ad.
TEST_F(AdsMgr, AppOpenAdShowsFromTheSecondLaunch) {
    FakeHost host;
    Mgr::platform = SdkPlatform::Android;
    for (int launch = 1; launch <= 2; ++launch) {
        SCOPED_TRACE(launch);
        SDKManager::ResetForTests();
        host.ClearCalls();
        SDKManager::OnGameInit();
        EXPECT_EQ(host.Count("LoadAd") > 0, launch == 2)
            << "preloaded at boot only when loading ended before";
        AdsManager::Init();
        AdsManager::ShowOpenAd();
        bool opened = false;
        // Full-screen ads use the same host method, so position 2 picks out the app-open ad. The
        // method is compared first because std::get throws when the first argument of some other
        // call is not an int.
        for (auto& c : host.Calls()) opened |= c.method == "Load2ShowAd" && std::get<int>(c.args[0]) == 2;
        EXPECT_EQ(opened, launch == 2);
        EXPECT_EQ(PlayerPrefs::GetInt("InitOpenAds"), 1);
    }
}

// The fill runs on elapsed time: 15 s normally, and 3.5 times faster once the host reports it is
// ready, about 4.29 s. A bar that starts half full still takes the whole 15 s.
TEST_F(AdsMgr, LoadingBarFinishesInFifteenSecondsOrFasterWhenReady) {
    struct Case {
        bool hostReady;
        float start;
        float seconds;  // expected time to full
    };
    for (auto c : {Case{false, 0.f, 15.f}, Case{true, 0.f, 15.f / 3.5f}, Case{false, 0.5f, 15.f}}) {
        SCOPED_TRACE(c.hostReady);
        SDKManager::ResetForTests();
        FakeHost host;
        host.is["LoadingReady"] = c.hostReady;
        Mgr::platform = SdkPlatform::Android;
        SDKManager::OnGameInit();
        float fill = c.start;
        std::string text;
        bool done = false;
        // The bar is passed as a getter and setter pair, so the loader reads and moves the test's
        // local variable; the other two callbacks report the end and the percentage text.
        SDKManager::OnGameEnter(
            {[&] { return fill; }, [&](float f) { fill = f; }}, [&] { done = true; },
            [&](const std::string& t) { text = t; });
        int frames = 0;
        // The limit of 2000 frames, about 33 s at 60 frames a second, turns a bar that never
        // finishes into a failed check instead of a hang.
        while (!done && frames < 2000) {
            Frames();
            ++frames;
            // After 60 frames one second has passed, so the fill is 1/15, about 0.0667. The text
            // drops the fraction and reads 6, not 7.
            if (frames == 60 && !c.hostReady && c.start == 0.f) {
                EXPECT_NEAR(fill, 1.f / 15.f, 0.002f);
                EXPECT_EQ(text, "6 %");
            }
        }
        EXPECT_NEAR(frames / 60.f, c.seconds, 0.05f);
        EXPECT_EQ(fill, 1.f);
        EXPECT_EQ(text, "100 %");
        EXPECT_EQ(host.Calls().back().method, "On") << "the host hears GameEnter last";
        EXPECT_FALSE(AdsManager::RewardAds.empty()) << "placements are built when loading ends";
    }
}

// Whatever is wrong with the file, the start logs exactly one error, with several problems joined
// by `; `, and keeps the entries that can be read. In `bad entries` the banner is dropped for its
// text id and the 7 in rewardAds is skipped, yet useTool is still built. A bad filter value costs
// only the filter: 2147483648 is one above the largest int, and its full-screen ad remains.
TEST_F(AdsMgr, BrokenConfigurationIsOneErrorAndNoCrash) {
    struct Case {
        const char* what;
        const char* text;  // null: no file at all
        const char* error;
        size_t full, reward;
        bool banner;
    };
    for (auto c : {
             Case{"missing", nullptr, "Config/AdsConfig.json: cannot be read", 0, 0, false},
             Case{"not json", "{ \"fullAds\": [", "Config/AdsConfig.json does not decode", 0, 0, false},
             Case{"not an object", "[1,2]", "the root is not an object", 0, 0, false},
             Case{"number out of range", "{\"bannerAds\": {\"adsId\": 4e222222}}",
                  "Config/AdsConfig.json does not decode", 0, 0, false},
             Case{"no banner/open",
                  R"({"serverIdKey":"a","fullAds":[{"adsName":"fail","adsId":1,"adsServerId":"x"}]})",
                  R"(lacks "bannerAds"; lacks "openAds")", 1, 0, false},
             Case{"bad entries",
                  R"({"bannerAds":{"adsName":"b","adsId":"one"},"openAds":{"adsName":""},
                      "rewardAds":[{"adsName":"useTool","adsId":3,"adsServerId":"r"},7]})",
                  "bannerAds.adsId is not a 32-bit integer", 0, 1, false},
             Case{"a filter value past an int",
                  R"({"bannerAds":{"adsName":"b","adsId":1},"openAds":{"adsName":""},
                      "fullAds":[{"adsName":"fail","adsId":2,"adsServerId":"f",
                                  "adsFiletr":[{"type":"count","abKey":"k","defaultValue":2147483648}]}]})",
                  "fullAds[0].adsFiletr[0].defaultValue is not a 32-bit integer", 1, 0, true},
         }) {
        SCOPED_TRACE(c.what);
        SDKManager::ResetForTests();
        // The log is shared by all cases, so without clearing it the count of one error would
        // include those of earlier cases.
        log.Clear();
        if (c.text) {
            UseConfig(c.text);
        } else {
            engine::Paths::SetContentRoot(dir / "nowhere");
        }
        Start();
        // Called in each case to show that a missing or unreadable app-open entry adds no second
        // error and no crash.
        AdsManager::ShowOpenAd();
        auto errors = ErrorLines();
        // An assertion rather than an expectation, because the next line reads the first element.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        EXPECT_EQ(AdsManager::FullAds.size(), c.full);
        EXPECT_EQ(AdsManager::RewardAds.size(), c.reward);
        EXPECT_EQ(static_cast<bool>(AdsManager::bannerAd), c.banner);
        // No entry for it: the button acts without an ad rather than not at all.
        int rewards = 0;
        SDKManager::OnAdClick(RewardAdsType::doubleDollar, [&] { ++rewards; });
        EXPECT_EQ(rewards, 1);
    }
}
}  // namespace
