/*
 * Share events are checked from the host's report to what each listener receives, both live and
 * replayed to listeners added later. On the Android platform a test fills the answer tables,
 * starts the SDK and sends events through Report; the last test uses the desktop bridge instead.
 * Listeners store what they hear as Heard values, so one comparison covers the full argument list.
 */
#include "FakeHost.h"
#include "SdkFixture.h"
#include "sdk/SdkShare.h"
#include "sdk/ShareMgr.h"

namespace {

// Fields follow the order of the listener's arguments. Equality compares the doubles exactly, so
// the tests use values such as 1.5 and 12.5 that binary floating point holds exactly.
struct Heard {
    ShareType type;
    int rewardType;
    double rewardVal;
    int animType;
    bool share, cross;
    double balance;
    bool operator==(const Heard&) const = default;
};

struct Listener {
    std::vector<Heard> heard;
    void On(ShareType t, int rt, double rv, int at, bool s, bool c, double b) {
        heard.push_back({t, rt, rv, at, s, c, b});
    }
    // Two actions made from the same listener count as equal, which is what lets
    // RemoveListener(a.Action()) find the earlier one. The action points at this object, so the
    // listener must stay in place while registered.
    ShareAction Action() { return ShareAction::Bind(this, &Listener::On); }
};

class Share : public SdkFixture {
protected:
    FakeHost host;
    // The tables must be filled before OnGameInit. The other conditions are set to allow the
    // feature, so wz_state alone decides whether the gate is open.
    void StartHost(bool gateOpen) {
        host.is["AllowGameFun"] = true;
        host.strings["TestConfig"] = R"({"log":true})";
        host.strings["AbContent|eid"] = gateOpen ? R"({"wz_state":1})" : R"({"wz_state":0})";
        host.strings["AbContent|audit_mode"] = R"({"audit_mode_switch":0})";
        Mgr::platform = SdkPlatform::Android;
        Sdk::OnGameInit();
    }
    // The order matters: Join makes sure the callback has finished on its thread, and the frame
    // then delivers what it queued.
    void Report(const std::string& method, engine::HostArgs args) {
        host.ReportShare(method, std::move(args));
        host.Join();
        Frames();
    }
};

TEST_F(Share, RewardAnimationIsCachedOnlyWithoutListeners) {
    StartHost(true);
    auto& m = ShareMgr::Instance();
    Listener a, b, c;
    m.AddListener(a.Action());
    ASSERT_TRUE(host.ShareCallback()) << "the first listener hands the host our callback";
    Report("ShowFissionRewardAnimation", {3, 1.5});
    EXPECT_EQ(a.heard, (std::vector<Heard>{{ShareType::RewardAnim, 3, 1.5, 0, false, false, 0.0}}));
    m.AddListener(b.Action());
    EXPECT_TRUE(b.heard.empty()) << "delivered, so not cached";

    m.RemoveListener(a.Action());
    m.RemoveListener(b.Action());
    Report("ShowFissionRewardAnimation", {4, 2.0});
    m.AddListener(c.Action());
    m.AddListener(c.Action());  // twice: stored once, no second replay
    // A replay fills the unused fields differently from live delivery: -1, true, false here,
    // against 0, false, false for reward 3 above.
    EXPECT_EQ(c.heard, (std::vector<Heard>{{ShareType::RewardAnim, 4, 2.0, -1, true, false, 0.0}}));
    m.AddListener(a.Action());
    EXPECT_TRUE(a.heard.size() == 1) << "a cached reward is replayed to one listener only";
    EXPECT_TRUE(log.Has("SdkMgr:Fission--CacheCall_RewardAnim:4，2"));
}

TEST_F(Share, ClosedGateHidesTheSwitchUntilRemoteContentOpensIt) {
    StartHost(false);
    auto& m = ShareMgr::Instance();
    Listener a;
    m.AddListener(a.Action());
    Report("OnFissionSwitchStateChange", {true, true, 12.5});
    ASSERT_EQ(a.heard.size(), 1u);
    EXPECT_FALSE(a.heard[0].share) << "gate closed: the fission switch reads closed";
    EXPECT_TRUE(a.heard[0].cross);
    EXPECT_TRUE(log.Has("SdkMgr:Fission--OnShareCallback_StateChage:True，True，12.5"));

    // Changing the table alone notifies nobody. The eid report makes the SDK send the remembered
    // state again, now with the share switch open.
    host.strings["AbContent|eid"] = R"({"wz_state":1})";
    host.ReportAb("eid", false);
    host.Join();
    Frames();
    ASSERT_EQ(a.heard.size(), 2u);
    EXPECT_EQ(a.heard[1], (Heard{ShareType::StateChage, -1, -1.0, -1, true, true, 12.5}));

    // Icon animations keep the latest state fields and replay to later listeners.
    Report("ShowIconAnimation", {6});
    EXPECT_EQ(a.heard.back(), (Heard{ShareType::IconAnim, 0, 0.0, 6, true, true, 12.5}));
    Listener late;
    m.AddListener(late.Action());
    // The state is replayed before the icon animation, and the replayed icon event does not carry
    // the state's cross flag or balance.
    EXPECT_EQ(late.heard, (std::vector<Heard>{{ShareType::StateChage, -1, -1.0, -1, true, true, 12.5},
                                              {ShareType::IconAnim, -1, -1.0, 6, true, false, 0.0}}));
}

TEST_F(Share, GatedEntrySetsTheSwitchBeforeEachRequest) {
    StartHost(true);
    ShareMgr::Instance().RemoveListener(Listener().Action());  // before any AddListener: nothing
    // Drops the start-up calls, so the list below holds only what the three requests sent.
    host.ClearCalls();
    SdkShare::EnterShare(3);
    SdkShare::setMainGameAndBaseWithdrawThreshold(7, 2.5, 100);
    SdkShare::setFissionGameWithIDs({4, 5});
    std::vector<std::string> sent;
    for (auto& c : host.Calls())
        if (c.method == "SetKeyVal" || c.method == "Jump")
            sent.push_back(c.method + ":" + std::get<std::string>(c.args[0]) + "=" +
                           std::get<std::string>(c.args[1]));
    EXPECT_EQ(
        sent,
        (std::vector<std::string>{
            "SetKeyVal:ShareAppSwitch=true", "Jump:EnterShare=3", "SetKeyVal:ShareAppSwitch=true",
            R"(SetKeyVal:setMainGameAndBaseWithdrawThreshold={"mainGameID":7,"thresholdMoney":2.5,"money2Coin":100.0})",
            "SetKeyVal:ShareAppSwitch=true", R"(SetKeyVal:setFissionGameWithIDs={"gameIDs":[4,5]})"}));
}

TEST_F(Share, OffDeviceBridgeAnswersWithLocalEvents) {
    // The platform is still Desktop from SetUp, so the fixture's FakeHost is not used. Events
    // arrive during the calls themselves, without a frame.
    Sdk::OnGameInit();
    Listener a;
    SDKManager::AddShareListener(a.Action());
    SDKManager::EnterShare(1);
    ASSERT_EQ(a.heard.size(), 2u);
    // Off-device the reward features are on and review mode off: the gate is open.
    EXPECT_EQ(a.heard[0], (Heard{ShareType::StateChage, -1, -1.0, -1, true, false, 10.0}));
    EXPECT_EQ(a.heard[1], (Heard{ShareType::RewardAnim, 2, 0.0, 1, true, true, 10.0}));
}
}  // namespace
