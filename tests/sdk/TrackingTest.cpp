/*
 * Tracking events are followed from their parameters to the text and arguments the host receives,
 * and the feature switches are checked for each kind of bridge and for changing remote content.
 * Host-backed tests install a FakeHost before starting the SDK, then inspect its recorded calls or
 * change its tables. Some switches follow a table change at once, others wait for a report and a
 * frame.
 */
#include "FakeHost.h"
#include "SdkFixture.h"
#include "sdk/SdkAb.h"
#include "sdk/SdkTrack.h"

namespace {
using Tracking = SdkFixture;

TEST(TrackText, PairsFollowThePutRules) {
    struct Case {
        Track track;
        const char* text;
    };
    std::vector<Case> cases;
    // A null parameter is left out rather than written empty, and extra pairs follow the numbered
    // ones.
    cases.push_back({SdkTrack::Track512("e", "3", nullptr, {{"k", "v"}}), "eb_key1,3#k,v#"});
    cases.push_back({SdkTrack::Track512("e", nullptr, "b"), "eb_key2,b#"});
    // Zero is a real value and is kept, unlike null.
    cases.push_back({SdkTrack::Track513("e", 0, 7), "eb_key1,0#eb_key2,7#"});
    // A pair with an empty key is dropped, and a nullopt value removes the earlier x,1, so only
    // eb_key1 is left.
    cases.push_back({SdkTrack::Track512("e", 1, nullptr, {{"", "dropped"}, {"x", "1"}, {"x", std::nullopt}}),
                     "eb_key1,1#"});
    cases.push_back({Track(512, "e").Put("flag", true).Put("n", 5), "flag,True#n,5#"});
    for (auto& c : cases) EXPECT_EQ(c.track.Text(), c.text);
    EXPECT_EQ(cases[2].track._src, 513);
}

TEST_F(Tracking, ManagerCommitsToTheHostAndLogs) {
    FakeHost host;
    Mgr::platform = SdkPlatform::Android;
    SDKManager::OnGameInit();
    // Start-up calls are dropped so that the count of 2 covers just the two commits.
    host.ClearCalls();
    SDKManager::Track512Commit("game_start", "3", nullptr, {{"k", "v"}});
    SDKManager::Track513Commit("level_up", 4);
    auto calls = host.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "Track");
    EXPECT_EQ(std::get<int>(calls[0].args[0]), 512);
    EXPECT_EQ(std::get<std::string>(calls[0].args[1]), "game_start");
    EXPECT_EQ(std::get<std::string>(calls[0].args[2]), "eb_key1,3#k,v#");
    EXPECT_EQ(std::get<int>(calls[1].args[0]), 513);
    EXPECT_EQ(std::get<std::string>(calls[1].args[2]), "eb_key1,4#");
    EXPECT_TRUE(
        log.Has("SDK>>>>SDK>>>>发送512埋点事件:game_start  ***参数1:[3]  "
                "***参数2:[]\n额外参数Key:k***额外参数Value:v"));
    EXPECT_TRUE(
        log.Has("<color=green>SDK>>>>"
                "513事件为特殊事件，请确认文档中是否有标明此埋点为513，否则需要改为调用512</color>"));
}

TEST_F(Tracking, SwitchesPerBridge) {
    struct Case {
        const char* what;
        SdkPlatform platform;
        bool host;  // a fake host with no remote content
        bool rate, fun, audit;
    };
    for (auto c : {Case{"off-device", SdkPlatform::Desktop, false, true, true, false},
                   Case{"failed start", SdkPlatform::Android, false, false, false, false},
                   Case{"host without content", SdkPlatform::Android, true, false, false, true}}) {
        SCOPED_TRACE(c.what);
        // Each round needs a fresh SDK, or it would keep the bridge chosen by the round before.
        // The previous round's host is already gone by then.
        SDKManager::ResetForTests();
        std::unique_ptr<FakeHost> host;
        if (c.host) host = std::make_unique<FakeHost>();
        Mgr::platform = c.platform;
        Sdk::OnGameInit();
        EXPECT_EQ(SdkAb::IsRateOpen(), c.rate);
        EXPECT_EQ(SdkAb::AllowGameFun(), c.fun);
        EXPECT_EQ(SdkAb::IsAuditMode(), c.audit);
        EXPECT_EQ(SDKManager::IsFunOpen(), c.fun);
    }
}

TEST_F(Tracking, RemoteContentDecidesTheSwitches) {
    FakeHost host;
    host.is["AllowGameFun"] = true;
    Mgr::platform = SdkPlatform::Android;
    Sdk::OnGameInit();
    struct Case {
        const char* audit;
        bool auditOn;
    };
    // The switch key wins over the state key: switch 0 with state 1 reads off. State counts only
    // when there is no switch, and content with neither key reads as on.
    for (auto c : {Case{R"({"audit_mode_switch":0,"audit_mode_state":1})", false},
                   Case{R"({"audit_mode_switch":1})", true}, Case{R"({"audit_mode_state":0})", false},
                   Case{R"({"audit_mode_state":1})", true}, Case{R"({"other":3})", true}}) {
        // No report or frame is needed here: the audit answer follows the table on the next query.
        host.strings["AbContent|audit_mode"] = c.audit;
        EXPECT_EQ(SdkAb::IsAuditMode(), c.auditOn) << c.audit;
    }

    EXPECT_FALSE(SdkAb::AllowGameFun());
    EXPECT_EQ(host.Count("AddAbListener"), 1) << "the SDK listens to eid itself";
    host.strings["AbContent|eid"] = R"({"wz_state":1})";
    host.ReportAb("eid", false);
    host.Join();
    EXPECT_FALSE(SdkAb::AllowGameFun()) << "not before the next frame";
    Frames();
    EXPECT_TRUE(SdkAb::AllowGameFun());
    // Remote content still says 1, so this shows that both the content and the host's flag must
    // allow the feature.
    host.is["AllowGameFun"] = false;
    host.ReportAb("eid", true);
    host.Join();
    Frames();
    EXPECT_FALSE(SdkAb::AllowGameFun()) << "the host's own flag must agree";
}
}  // namespace
