/*
 * Exercises the SDK facade from its bridges down to the main-thread queue. With no platform set,
 * OnGameInit picks the local bridge; with Android set it uses the FakeHost, and falls back to an
 * empty bridge when that start fails. Host reports arrive off the main thread and take effect only
 * when Frames runs the queue, so tests join the host first and then step frames. Settings,
 * listener tables and the log switch are shared state, which is why tests reset or clear them
 * between cases.
 */
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "FakeHost.h"
#include "SdkFixture.h"
#include "engine/host/UrlOpener.h"
#include "sdk/DefaultProxy.h"
#include "sdk/Loom.h"
#include "sdk/QuickUtils.h"
#include "sdk/TestMgr.h"

namespace {
using Facade = SdkFixture;

// Fixes the answers of the local bridge, which the game sees on desktop. A key the table does not
// know, such as `Other`, is answered false rather than reported as an error.
TEST_F(Facade, OffDeviceBridgeAnswersItsTable) {
    Sdk::OnGameInit();
    EXPECT_TRUE(log.Has("SdkMgr:bridge:DefaultProxy"));
    EXPECT_TRUE(log.Has("SdkMgr:OnGameInit():SDK:SDK_12.0.0")) << "the test config turns the SDK log on";
    EXPECT_FALSE(Sdk::IsEmptyPackage());

    struct IsCase {
        const char* key;
        bool answer;
    };
    for (auto c : {IsCase{"NetworkOk", true}, IsCase{"LoadingReady", true}, IsCase{"InitNtpTime", true},
                   IsCase{"AllowGameFun", true}, IsCase{"UpdateUser", false}, IsCase{"Other", false}})
        EXPECT_EQ(Sdk::Is(c.key), c.answer) << c.key;

    struct StrCase {
        std::string got, want;
    };
    // The calls run while this list is being built, so their log lines exist by the time the
    // checks below look for them.
    for (
        auto& c :
        {StrCase{Sdk::GetSysLanguageCode(), "en"}, StrCase{Sdk::GetSysCountryCode(), "US"},
         StrCase{Sdk::GetNetCountryCode(), "US"}, StrCase{Sdk::GetAppName(), LocalProxy::placeholderAppName},
         StrCase{Sdk::GetEmail(), LocalProxy::placeholderEmail}, StrCase{Sdk::GetCrashReportId(), ""},
         StrCase{Sdk::GetHost(), ""}, StrCase{Sdk::GetAbContent(""), ""},
         StrCase{Sdk::GetTestConfig(), R"({"log":true,"testmode":true,"adtest":true})"},
         StrCase{
             Sdk::GetAbContent("any"),
             R"({"fun_rate_switch":1,"lucky_gold_switch":2,"audit_mode_switch":2,"lucky_gift_switch":1,"game_gold_switch":1})"}})
        EXPECT_EQ(c.got, c.want);
    EXPECT_EQ(Sdk::GetNotchScreen(), 0);
    EXPECT_EQ(Sdk::GetCurrentNtpTime(), 1'700'000'000'000) << "the engine's wall clock";
    EXPECT_TRUE(log.Has("SdkMgr:--getString-SysLanguageCode,:en"));
    EXPECT_TRUE(log.Has("SdkMgr:--Is-key:UpdateUser-False"));
}

// The local bridge has no ads but still runs the success action, so the game can go on.
// Load2ShowAd returns false even so, while ShowRewardAd returns true: callers cannot take a false
// result to mean that the action did not run. Two full-screen and two rewarded requests give four
// runs and a count of 2 for each kind.
TEST_F(Facade, LocalBridgeRunsCallbacksAndCountsRequests) {
    Sdk::OnGameInit();
    auto& m = Mgr::Instance();
    int ran = 0, failed = 0;
    EXPECT_FALSE(m.Load2ShowAd(3, nullptr, [&] { ++ran; })) << "nothing was shown";
    EXPECT_FALSE(m.Load2ShowAd(3, nullptr, [&] { ++ran; }));
    m.Load2ShowRewardAd(
        4, nullptr, [&] { ++ran; }, [&] { ++failed; });
    EXPECT_TRUE(m.ShowRewardAd(
        4, nullptr, [&] { ++ran; }, [&] { ++failed; }));
    EXPECT_EQ(ran, 4);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(Sdk::GetFullAdTimes(), 2);
    EXPECT_EQ(Sdk::GetRewardAdTimes(), 2);
    // These lines are compared letter for letter, including the spelling of the method tag; the
    // null event passed above is what makes the first one appear.
    EXPECT_TRUE(log.Has("SdkMgr:--Load2ShowRewsardAd--staticsBean==null"));
    EXPECT_TRUE(log.Has("SdkMgr:--load2ShowFullAd--hadCache:True"));
}

// An address is looked up in the environment first, then in the setting, then in the shipped page.
// A setting that is present but refused opens nothing; it does not fall back to the shipped page.
// The contact address differs here, since an unusable one falls back to the placeholder.
TEST_F(Facade, LinksOpenTheConfiguredAddressOrTheShippedPages) {
    Sdk::OnGameInit();
    // The recording opener only notes addresses, so no browser or mail program starts during the
    // test.
    auto& opened = engine::RecordingUrlOpener::Default();
    auto last = [&] {
        auto all = opened.Opened();
        return all.empty() ? std::string() : all.back();
    };
    // Builds the expected file address. The path is made absolute and normalised first because the
    // content root may be relative or contain dot segments, and the check fails early if the page
    // is not in the content folder.
    const auto page = [](const char* file) {
        std::filesystem::path p =
            std::filesystem::absolute(engine::Paths::ContentRoot() / file).lexically_normal();
        EXPECT_TRUE(std::filesystem::is_regular_file(p)) << p << " is shipped";
        return engine::UrlOpener::FileUrl(p.string());
    };
    struct Case {
        const char* what;
        std::function<void()> jump;
        std::string opens;  // "" = nothing opened
    };
    const Case cases[] = {
        {"privacy: the shipped page", [] { SDKManager::Jump2PrivacyCenter(""); },
         page(LocalProxy::kPrivacyPage)},
        {"terms: the shipped page", [] { SDKManager::Jump2TermsUse(""); }, page(LocalProxy::kTermsPage)},
        {"contact: the contact address", [] { SDKManager::Jump2Email(""); },
         "mailto:" + LocalProxy::placeholderEmail},
        {"configured address",
         [] {
             LocalProxy::privacyPolicyUrl = "https://example.org/privacy";
             SDKManager::Jump2PrivacyCenter("");
         },
         "https://example.org/privacy"},
        {"environment wins over the setting",
         [] {
             setenv("SLOTDRIFT_TERMS_URL", "https://example.org/terms?lang=ru", 1);
             LocalProxy::termsOfUseUrl = "https://example.org/other";
             SDKManager::Jump2TermsUse("");
             // The variable belongs to the whole process, and since the environment wins over the
             // setting, leaving it set would decide the later terms cases too.
             unsetenv("SLOTDRIFT_TERMS_URL");
         },
         "https://example.org/terms?lang=ru"},
        {"a script address is refused",
         [] {
             LocalProxy::privacyPolicyUrl = "javascript:alert(1)";
             SDKManager::Jump2PrivacyCenter("");
         },
         ""},
        {"an address with a blank is refused",
         [] {
             LocalProxy::termsOfUseUrl = "https://example.org/a b";
             SDKManager::Jump2TermsUse("");
         },
         ""},
        {"a page the content folder lacks is refused",
         [] {
             // An entry without a scheme is taken as a page inside the content folder, so it has
             // to exist there to be opened.
             LocalProxy::termsOfUseUrl = "Docs/missing.html";
             SDKManager::Jump2TermsUse("");
         },
         ""},
        {"a contact that is not an address falls back",
         [] { SDKManager::Jump2Email("x@y.z?attach=/etc/passwd"); },
         "mailto:" + LocalProxy::placeholderEmail},
        {"the store page has no desktop address", [] { SDKManager::Jump2GpMark(); }, ""},
    };
    // The recorder and both settings are cleared before each jump, so the last address seen can
    // only come from this case, and an empty result really means nothing was opened.
    for (const Case& c : cases) {
        opened.Clear();
        LocalProxy::privacyPolicyUrl.clear();
        LocalProxy::termsOfUseUrl.clear();
        c.jump();
        EXPECT_EQ(last(), c.opens) << c.what;
    }
    LocalProxy::privacyPolicyUrl.clear();
    LocalProxy::termsOfUseUrl.clear();
    EXPECT_TRUE(log.Contains("SdkMgr: no address to open for PrivacyCenter"));

    // Reserved characters in a path are percent-encoded while the slashes stay: the blank becomes
    // %20 and the ampersand %26.
    EXPECT_EQ(engine::UrlOpener::FileUrl("/opt/slot drift/Docs/a&b.html"),
              "file:///opt/slot%20drift/Docs/a%26b.html");
    // Each entry is refused for its own reason: nothing at all, a mail link without a recipient, a
    // scheme that is not accepted, a file address naming a host, a line break, text without a
    // scheme, and a web address without a host.
    for (const char* bad : {"", "mailto:", "ftp://x", "file://host/x", "https://x\n", "-h", "https://"})
        EXPECT_FALSE(engine::UrlOpener::IsSafe(bad)) << bad;
}

// Each case breaks one step of the Android start: finding the host, reading the class map, finding
// the bridge class, and getting its instance. All must end in the empty bridge with a logged
// reason, not in an exception that reaches the game.
TEST_F(Facade, FailedStartsFallBackToEmptyProxy) {
    struct Case {
        const char* what;
        bool installHost;
        std::string activity;
        bool hasClass, hasInstance;
        const char* error;
    };
    // The temporary host lives only for this statement. It supplies a valid class map without
    // staying installed, which the `no host` case depends on.
    const std::string good = FakeHost().activityText;
    for (const Case& c : {Case{"no host", false, good, true, true, "no Android host"},
                          Case{"bad class map", true, "MainActivity@1f", true, true, "not a JSON object"},
                          Case{"no bridge class", true, good, false, true, "host class not found"},
                          Case{"null instance", true, good, true, false, "sInstance is null"}}) {
        SCOPED_TRACE(c.what);
        SDKManager::ResetForTests();
        log.Clear();
        // Held by pointer so that a host exists only in the cases that ask for one; it is
        // destroyed at the end of the pass, before the next case starts.
        std::unique_ptr<FakeHost> host;
        if (c.installHost) {
            host = std::make_unique<FakeHost>();
            host->activityText = c.activity;
            host->hasBridgeClass = c.hasClass;
            host->hasInstance = c.hasInstance;
        }
        Mgr::platform = SdkPlatform::Android;
        Sdk::OnGameInit();
        EXPECT_TRUE(Sdk::IsEmptyPackage());
        EXPECT_TRUE(log.Has("SdkMgr:bridge:EmptyProxy"));
        auto entries = log.Entries();
        bool found = false;
        // rfind with position 0 tests for a prefix; the reason may stand anywhere after it.
        for (auto& e : entries)
            found |= e.text.rfind("SdkMgr->Init Failed Use EmptyProxy:", 0) == 0 &&
                     e.text.find(c.error) != std::string::npos;
        EXPECT_TRUE(found);
        EXPECT_FALSE(log.Contains("SdkMgr:OnGameInit()")) << "the empty test config leaves the log off";
    }
}

// Listeners are compared by what they call. Two separately built bindings of the same object and
// method are equal, so the second add is dropped and one post reaches the owner once. The host is
// told only about the first listener of a position, however many join later.
TEST_F(Facade, ListenerTablesKeepOneCopyAndTellTheHostOnce) {
    FakeHost host;
    Mgr::platform = SdkPlatform::Android;
    Sdk::OnGameInit();
    host.ClearCalls();  // the SDK's own "eid" listener
    auto& m = Mgr::Instance();
    struct Owner {
        std::vector<AdType> heard;
        void On(AdType t) { heard.push_back(t); }
    } owner;
    m.AddAdListener(7, AdAction::Bind(&owner, &Owner::On));
    m.AddAdListener(7, AdAction::Bind(&owner, &Owner::On));  // built anew: equal
    int other = 0;
    m.AddAdListener(7, [&](AdType) { ++other; });
    EXPECT_EQ(host.Count("AddAdListener"), 1);
    m.PostAdListener(7, AdType::AdShow);
    EXPECT_EQ(owner.heard.size(), 1u);
    EXPECT_EQ(other, 1);

    int abCalls = 0;
    AbAction ab = [&](bool) { ++abCalls; };
    m.AddAbListener("rate", ab);
    m.AddAbListener("rate", ab);
    m.RemoveAbListener("nobody", ab);  // no list: nothing
    EXPECT_EQ(host.Count("AddAbListener"), 1);
    // The same action was added twice, but the single call shows that only one copy was stored.
    m.PostAllAbListener(true);
    EXPECT_EQ(abCalls, 1);
}

// Removing a listener from inside its own call must neither skip its neighbour nor end the pass.
// In the first post `b` still hears the event after `self` has left; in the second only `a` and
// `b` remain.
TEST_F(Facade, ListenerRemovingItselfDoesNotDisturbThePass) {
    Sdk::OnGameInit();
    auto& m = Mgr::Instance();
    std::vector<std::string> order;
    // Declared before it is assigned because the lambda captures it by reference and passes it
    // back to RemoveAdListener, which needs a value equal to the stored one.
    AdAction self;
    self = AdAction([&](AdType) {
        order.push_back("self");
        m.RemoveAdListener(1, self);
    });
    m.AddAdListener(1, [&](AdType) { order.push_back("a"); });
    m.AddAdListener(1, self);
    m.AddAdListener(1, [&](AdType) { order.push_back("b"); });
    m.PostAdListener(1, AdType::AdClose);
    m.PostAdListener(1, AdType::AdClose);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "self", "b", "a", "b"}));
}

// A listener added before the time is known is stored and called from the main thread later. One
// added afterwards runs inside AddNtpListener itself, so callers must be ready for the callback
// before that call returns.
TEST_F(Facade, NetworkTimeListenerAfterTheReportRunsAtOnce) {
    FakeHost host;
    Mgr::platform = SdkPlatform::Android;
    Sdk::OnGameInit();
    auto& m = Mgr::Instance();
    int early = 0, late = 0;
    m.AddNtpListener([&] { ++early; });
    EXPECT_EQ(host.Count("AddNtpListener"), 1);
    host.ReportNtp();
    host.Join();
    EXPECT_EQ(early, 0) << "runs on the main thread in the next frame";
    Frames();
    EXPECT_EQ(early, 1);
    // From here the host says its time is initialised, which is what makes the next add run at
    // once.
    host.is["InitNtpTime"] = true;
    m.AddNtpListener([&] { ++late; });
    EXPECT_EQ(late, 1);
    EXPECT_EQ(m._ntpCallbacks->size(), 1u) << "not stored";
    EXPECT_EQ(host.Count("AddNtpListener"), 1);
}

// Anything that cannot be read yields the caller's default instead of an error: missing text,
// broken JSON, a root that is not an object, an unknown key or an unusable value. Test flags are
// strict, so the text `yes` is no boolean, while remote numbers may also be text, so `12` in
// quotes reads as 12.
TEST_F(Facade, TestConfigAndRemoteValuesFallBackToDefaults) {
    auto& t = TestMgr::Instance();
    struct Case {
        const char* config;
        const char* key;
        bool want;
    };
    for (auto c :
         {Case{"", "log", false}, Case{"not json", "log", false}, Case{R"({"log":true})", "log", true},
          Case{R"({"log":"yes"})", "log", false}, Case{R"({"log":true})", "", false},
          Case{R"({"other":true})", "log", false}, Case{R"([true])", "log", false}}) {
        // Written straight into the field so that each text can be tried without starting a
        // bridge.
        t._testConfig = c.config;
        EXPECT_EQ(t.GetTest<bool>(c.key, false), c.want) << c.config << " / " << c.key;
    }

    FakeHost host;
    Mgr::platform = SdkPlatform::Android;
    Sdk::OnGameInit();
    auto& m = Mgr::Instance();
    host.strings["AbContent|ads"] = R"({"n":"12","f":1.5,"e":"","s":"x"})";
    host.strings["AbContent|bad"] = "{oops";
    EXPECT_EQ(m.GetAb<int>("ads", "n", 3), 12) << "numbers may come as text";
    EXPECT_EQ(m.GetAb<int>("ads", "e", 3), 3) << "an empty member keeps the default";
    EXPECT_EQ(m.GetAb<int>("ads", "s", 3), 3) << "text that is no number keeps the default";
    EXPECT_EQ(m.GetAb<int>("ads", "missing", 3), 3);
    EXPECT_EQ(m.GetAb<float>("ads", "f", 0.f), 1.5f);
    // A different default for each lookup, 4 here and 5 below, shows that the returned value is
    // the one passed in and not left over from an earlier lookup.
    EXPECT_EQ(m.GetAb<int>("bad", "n", 4), 4);
    EXPECT_EQ(m.GetAb<int>("none", "n", 5), 5);
    EXPECT_EQ(Sdk::GetString("Nothing", ""), "") << "a null answer is the empty text";
}

TEST_F(Facade, LogSwitchGatesTaggedLines) {
    Sdk::OnGameInit();
    // The start switched the log on through the local test config, so it has to be turned off
    // again and the entries dropped before the gate can be observed.
    Sdk::SetNeedLog(false);
    log.Clear();
    Sdk::Log("quiet");
    Sdk::SetNeedLog(true);
    Sdk::Log("loud");
    EXPECT_FALSE(log.Contains("quiet"));
    EXPECT_TRUE(log.Has("SdkMgr:loud"));
    // The rate is a float, yet it must be written as 0.1 and not with the extra digits it gains
    // when widened to double.
    Sdk::SetAppCurrency("USD", 0.1f, 2);
    EXPECT_TRUE(log.Has(
        R"(SdkMgr:--SetKeyVal-AppCurrency:{"currenyUnit":"USD","currencyRate":0.1,"decimalPoint":2})"));
}

// A call is accepted only when more than a second has passed since the last accepted one. Refused
// calls do not restart the wait: the refusal after 30 frames is followed by only 31 more, and the
// 61 frames together, about 1.017 s, are enough.
TEST_F(Facade, QuickUtilsGuardsOneSecond) {
    Frames(90);  // 1.5 s of unscaled time
    EXPECT_TRUE(QuickUtils::IsValid());
    EXPECT_FALSE(QuickUtils::IsValid());
    Frames(30);
    EXPECT_FALSE(QuickUtils::IsValid());
    Frames(31);
    EXPECT_TRUE(QuickUtils::IsValid());
}

// Work queued from inside a running action waits for the next frame, so an action that keeps
// queueing itself cannot hold up the current one. An action that throws is logged and the rest of
// the batch still runs. A negative delay counts as none.
TEST_F(Facade, LoomRunsQueuedWorkInTheNextFrame) {
    // Makes sure the queue's object exists before work is added, so that the frames below run it.
    Loom::Current();
    std::vector<std::string> order;
    Loom::QueueOnMainThread([&] {
        order.push_back("first");
        Loom::QueueOnMainThread([&] { order.push_back("queued during the batch"); });
    });
    Loom::QueueOnMainThread([&] { throw std::runtime_error("boom"); });
    Loom::QueueOnMainThread([&] { order.push_back("after a failure"); });
    Loom::QueueOnMainThread([&] { order.push_back("negative delay"); }, -1.0f);
    Loom::QueueOnMainThread([&] { order.push_back("half a second"); }, 0.5f);
    Frames();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "after a failure", "negative delay"}));
    Frames();
    EXPECT_EQ(order.back(), "queued during the batch");
    // 29 frames have now run, 29/60 = 0.483 s, so the delayed action is still waiting. Two more
    // make 31/60, about 0.517 s, past its half second.
    Frames(27);  // game time 0.483 s
    EXPECT_EQ(order.size(), 4u);
    Frames(2);
    EXPECT_EQ(order.back(), "half a second");
    EXPECT_TRUE(log.Contains("Loom: a queued action failed: boom"));
}

// Queues 40 short items and records the highest number seen running together. The counters are
// atomic because the items run on several threads at once.
TEST_F(Facade, RunAsyncNeverRunsMoreThanEightItems) {
    std::atomic<int> running{0}, peak{0}, done{0};
    for (int i = 0; i < 40; ++i) {
        Loom::RunAsync([&] {
            int now = ++running;
            int p = peak.load();
            // Raises the peak to this item's value unless another thread has stored a higher one.
            // A failed exchange reloads p, so the comparison is repeated with the current peak.
            while (now > p && !peak.compare_exchange_weak(p, now)) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // Both counters are updated before the possible throw, so a failing item still counts
            // as done and the wait below can reach 40.
            --running;
            ++done;
            if (done % 7 == 0) throw std::runtime_error("dropped");
        });
    }
    // The items hold references to the local counters, so the test must not return while any is
    // running. Waiting for 40 alone is not enough, because an item raises that count before its
    // slot is released.
    while (done.load() < 40 || Loom::RunningWorkItems() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_LE(peak.load(), Loom::MaxThreads);
    EXPECT_GT(peak.load(), 1) << "the items did run side by side";
    EXPECT_EQ(Loom::RunningWorkItems(), 0) << "failing items release their slot";
}
}  // namespace
