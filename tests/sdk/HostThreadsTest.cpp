// Host callbacks arrive on host threads while the main loop runs; every one
// must run on the main thread, exactly once. Run this under ThreadSanitizer too.

#include <atomic>
#include <barrier>
#include <thread>

#include "FakeHost.h"
#include "SdkFixture.h"
#include "sdk/Loom.h"
#include "sdk/ShareMgr.h"

namespace {
using HostThreads = SdkFixture;

TEST_F(HostThreads, EveryCallbackRunsOnTheMainThreadExactlyOnce) {
    FakeHost host;
    host.strings["TestConfig"] = R"({"log":true})";  // host threads log too
    Mgr::platform = SdkPlatform::Android;
    Sdk::OnGameInit();
    const auto mainThread = std::this_thread::get_id();
    auto& m = Mgr::Instance();

    constexpr int kThreads = 8;
    constexpr int kPerThread = 50;
    std::vector<int> adHeard(kThreads, 0), abHeard(kThreads, 0);
    int ntpHeard = 0, shareHeard = 0, rewards = 0, offMain = 0;
    auto onMain = [&] { offMain += std::this_thread::get_id() != mainThread; };
    for (int t = 0; t < kThreads; ++t) {
        m.AddAdListener(100 + t, [&, t](AdType) {
            onMain();
            ++adHeard[t];
        });
        m.AddAbListener("ab" + std::to_string(t), [&, t](bool) {
            onMain();
            ++abHeard[t];
        });
    }
    m.AddNtpListener([&] {
        onMain();
        ++ntpHeard;
    });
    ShareMgr::Instance().AddListener([&](ShareType, int, double, int, bool, bool, double) {
        onMain();
        ++shareHeard;
    });
    // One armed rewarded request per position: only the first reward may run it.
    for (int t = 0; t < kThreads; ++t)
        m.Load2ShowRewardAd(
            100 + t, nullptr,
            [&] {
                onMain();
                ++rewards;
            },
            nullptr);
    shareHeard = 0;  // the registration's own state-change replay does not count

    std::atomic<bool> stop{false};
    std::barrier start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        auto ad = host.AdCallback(100 + t);
        auto ab = host.AbCallback("ab" + std::to_string(t));
        auto ntp = host.NtpCallback();
        auto share = host.ShareCallback();
        ASSERT_TRUE(ad && ab && ntp && share);
        threads.emplace_back([&, t, ad, ab, ntp, share] {
            start.arrive_and_wait();
            for (int i = 0; i < kPerThread; ++i) {
                ad->Invoke(i == 0 ? "OnRewarded" : "OnAdShow", {100 + t});
                ab->Invoke("OnAbSuccess", {"ab" + std::to_string(t), i % 2 == 0});
                if (i % 10 == 0) ntp->Invoke("OnNtpGet", {});
                if (i % 5 == 0) share->Invoke("OnFissionSwitchStateChange", {true, i % 2 == 0, double(i)});
            }
        });
    }
    // The main loop keeps running while the host threads report.
    std::thread joiner([&] {
        for (auto& th : threads) th.join();
        stop = true;
    });
    while (!stop) Frames();
    joiner.join();
    Frames();  // what was queued after the last frame

    EXPECT_EQ(offMain, 0);
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(adHeard[t], kPerThread) << t;
        EXPECT_EQ(abHeard[t], kPerThread) << t;
    }
    EXPECT_EQ(ntpHeard, kThreads * (kPerThread / 10));
    EXPECT_EQ(shareHeard, kThreads * (kPerThread / 5));
    EXPECT_EQ(rewards, kThreads);
    EXPECT_EQ(Loom::PendingCount(), 0u);
}
}  // namespace
