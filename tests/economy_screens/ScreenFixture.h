/*
 * Builds a complete small app for each economy screen test and takes it down again afterwards.
 * SetUp works from the bottom up: engine and storage, then SDK, player record and economy, and
 * last the UI root, whose UIManager the helpers use. A test changes the record, the ad counters or
 * the clock, presses buttons with Tap, lets frames run with Advance and reads the labels back.
 * Tracking events go through WZManage_61 into a static list that CountTracked searches. Much of
 * the app's state is static, so it is reset both before and after a test.
 */
#pragma once
// The redeem and skin screens on the shipped content: an engine in virtual
// time with a fixed local clock, a fresh record that has chosen games 1, 2, 3
// (the redeem list opens on game 2), the shipped economy tables, the SDK on its
// local bridge with the shipped ad placements, a UI root and the effect layer.
// Buttons are pressed the way a finger does (Button::Press, then the press
// animation runs before the handler).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App_61.h"
#include "app/GameManagerZL_61.h"
#include "audio/AudioManage_61.h"
#include "economy/MyUIJson.h"
#include "economy/WZManage_61.h"
#include "economy/screens/EconomyScreens.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasComponents.h"
#include "engine/canvas/CanvasModule.h"
#include "engine/canvas/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/sound/AudioModule.h"
#include "engine/sound/SoundComponents.h"
#include "engine/tween/TweenManager.h"
#include "events/EventMgr.h"
#include "gameplay/MainManager.h"
#include "localization/LocalizationText.h"
#include "sdk/LocalProxy.h"
#include "sdk/Mgr.h"
#include "sdk/game/AdsManager.h"
#include "sdk/game/SDKManager.h"
#include "ui/UIBaseAni_61.h"
#include "ui/UIComponents.h"
#include "ui/UIEffect_61.h"
#include "ui/UIManager.h"

namespace econ_screens {

// Stands in for the welcome pack, which the game choice opens when it closes.
struct WelcomeStandIn : UIBaseAni_61 {};

// The reference resolution equals the size SetUp gives the screen; change both together. Tests
// also rely on the width: a page slid aside in the redeem list rests at x = 852.
inline const char* kUiRoot = R"({
  "name": "UIRoot", "layer": 5, "rect": { "sizeDelta": [852, 1386] },
  "components": [ { "type": "Canvas" },
    { "type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [852, 1386],
      "matchWidthOrHeight": 1 },
    { "type": "UIRoot" }, { "type": "UIManager", "UIRoot": "@" } ],
  "children": [
    { "name": "UICamera", "components": [ { "type": "Camera", "orthographic": true, "orthographicSize": 6.93 } ] },
    { "name": "HideRoot", "active": false, "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
    { "name": "MainRoot", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
    { "name": "MiddleRoot", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
    { "name": "TipRoot", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
    { "name": "PopRoot", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } } ] })";

class ScreenTest : public ::testing::Test {
protected:
    // Declared first, so it is built before the other members and destroyed after them.
    engine::Engine e;
    engine::LogCapture log;
    std::filesystem::path dir;
    // Null until SetUp has instantiated the UI root.
    UIManager* ui = nullptr;

    // One tracking event with its two values as text; a missing value is stored as "-".
    struct Sent {
        std::string name, value1, value2;
    };
    // Static because RecordTrack is static and has no fixture object to write to. The list
    // outlives a test, so SetUp clears it.
    static std::vector<Sent>& tracked() {
        static std::vector<Sent> list;
        return list;
    }
    // Installed as the economy's track sender. The "-" keeps a missing value apart from an empty
    // text; the extra parameters are dropped.
    static void RecordTrack(const std::string& name, const SdkValue& v1, const SdkValue& v2,
                            const TrackParams&) {
        tracked().push_back({name, v1.has ? v1.text : "-", v2.has ? v2.text : "-"});
    }
    // A "*" matches any value. CountTracked("c_redeem") counts every such event,
    // CountTracked("c_redeem", "1", "2") just those carrying both values.
    static int CountTracked(const std::string& name, const std::string& v1 = "*",
                            const std::string& v2 = "*") {
        int n = 0;
        for (auto& s : tracked())
            if (s.name == name && (v1 == "*" || s.value1 == v1) && (v2 == "*" || s.value2 == v2)) ++n;
        return n;
    }

    void SetUp() override {
        // The component types are registered once per process; TearDown leaves them in place for
        // the next test.
        static bool registered = false;
        if (!registered) {
            engine::RegisterCanvasComponents();
            engine::RegisterSoundComponents();
            RegisterUIComponents();
            engine::ComponentRegistry::Register<LocalizationText>("LocalizationText");
            engine::ComponentRegistry::Register<WelcomeStandIn>("UIDiamond_61");
            RegisterEconomyScreens();
            registered = true;
        }
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel runs apart, the suite and test names keep tests within one
        // run apart. Names of parameterized tests contain slashes, so this can be a nested path
        // and needs create_directories.
        dir = std::filesystem::temp_directory_path() / ("econ_screens_" + std::to_string(getpid()) + "_" +
                                                        info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Paths::SetDataDir(dir);
        engine::Paths::SetContentRoot(std::filesystem::path(SLOTDRIFT_SOURCE_DIR) / "content");
        // The store is pointed at this test's directory before DeleteAll, so clearing it touches
        // no other preferences.
        engine::PlayerPrefs::Store().Open(dir / "prefs.json");
        engine::PlayerPrefs::DeleteAll();
        engine::Log::SetConsoleEnabled(false);
        engine::Resources::ClearCache();
        engine::Screen::Set(852, 1386);
        engine::TweenManager::Get();
        engine::CanvasModule::Ensure();
        engine::AudioModule::Ensure();
        // With a zero offset and a fixed start at 09:00, dates and countdowns do not depend on the
        // machine's time zone or clock.
        e.wallClock.SetFixedUtcOffsetMinutes(0);
        e.wallClock.SetLocalNow(engine::DateTime::FromCivil(2024, 3, 15, 9, 0, 0));

        EventMgr::ResetForTests();
        UIEffect_61::ResetHooks();
        // The reset comes first, then the crash reporter and platform settings, so that OnGameInit
        // starts with them.
        SDKManager::ResetForTests();
        SDKManager::startCrashReporter = false;
        Mgr::platform = SdkPlatform::Desktop;
        SDKManager::OnGameInit();
        AdsManager::Init();
        MainManager::GameState = GameState::Start;

        App_61::gameData = std::make_shared<GameData>();
        // The ids of the three tabs in order; index 1, the middle tab, is therefore game 2.
        data().arrSelectSkinId = {1, 2, 3};
        data().hasSendEvent = {"gb01_alluser", "gb02_aduser"};  // a player with the features from the start
        data().hasGuide = 1;
        WZManage_61::ResetForTests();
        // Set after ResetForTests and before Init, so no event of this test is sent elsewhere and
        // none of the last test's stays in the list.
        WZManage_61::trackSender = &RecordTrack;
        tracked().clear();
        InstallEconomyScreenHooks();
        // What the economy gives the effect layer at boot.
        UIEffect_61::hooks.GetDiamondStr = [](double v) { return WZManage_61::GetDiamondStr(v); };
        UIEffect_61::hooks.GetJinBiStr = [](float v) { return WZManage_61::GetJinBiStr(v); };
        UIEffect_61::hooks.OnGetDiamond = [] { WZManage_61::OnGetDiamond(); };
        UIEffect_61::hooks.RefreshAllDiamondStr = [] { WZManage_61::RefreshAllDiamondStr(); };
        App_61::GameManager = std::make_shared<GameManagerZL_61>();  // loads the shipped tables
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on missing
        // tables. TearDown still runs.
        ASSERT_TRUE(MyUIJson::isUsable);
        WZManage_61::Init();
        sceneRoot = engine::GameObject::Create("SceneRoot");
        App_61::AudioManage_61 = std::make_shared<AudioManage_61>(sceneRoot);

        auto root = engine::Template::FromText(kUiRoot, "test UI root");
        ASSERT_TRUE(root && root->Instantiate());
        // The manager is a component of the root just instantiated, so it can be fetched only now.
        ui = UIManager::Instance();
        ASSERT_NE(ui, nullptr);
        // Tips and flying diamonds are shown on this layer, and LastTip reads from it, so it is
        // open before a test begins.
        ui->OpenUI(EUITYPE::UIEffect_61);
        Frame();
    }

    void TearDown() override {
        // The scene goes first, while the app, economy and SDK state its components work with is
        // still there.
        e.ClearScene();
        App_61::Reset();
        WZManage_61::ResetForTests();
        SDKManager::ResetForTests();
        EventMgr::ResetForTests();
        UIEffect_61::ResetHooks();
        engine::Resources::ClearCache();
        std::filesystem::remove_all(dir);
    }

    // Valid between the middle of SetUp and App_61::Reset in TearDown.
    GameData& data() { return *App_61::gameData; }
    LocalProxy& Sdk() {
        auto* proxy = dynamic_cast<LocalProxy*>(Mgr::Instance().RealBridge());
        EXPECT_NE(proxy, nullptr);
        return *proxy;
    }
    // Ads of any kind the host has counted.
    void SetAdsShown(int n) {
        // The whole total goes into one counter and the other is zeroed, so the sum is exactly n.
        // An order counts from the total at its placing: placed at 120, it shows 49/50 at 169.
        Sdk().rewardAdTimes = n;
        Sdk().fullAdTimes = 0;
    }

    void Frame() { e.Tick(1 / 60.f); }
    // Adding 0.5 rounds to the nearest frame, so a product just below a whole number loses none:
    // 0.3 s gives 18 frames, 1.05 s gives 63.
    void Advance(float seconds) {
        int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) Frame();
    }
    // App time as the per-frame manager counts it into every order.
    void AppTime(float seconds) { App_61::GameManager->Update(seconds); }

    template <class T = UIBase>
    T* Screen(EUITYPE id) {
        // Null when the screen is not open, which is how the tests check that one has closed.
        return ui->GetCom<T>(id);
    }
    template <class T = UIBase>
    T* Open(EUITYPE id, const engine::Params& p = {}) {
        // Without parameters the plain overload is called, so the screen opens as it would from an
        // ordinary button.
        if (p.Empty())
            ui->OpenUI(id);
        else
            ui->OpenUI(id, p);
        Advance(2.0f);  // the opening animation holds every button meanwhile
        return Screen<T>(id);
    }

    // An empty path means the component's own object. A null start or an unknown path gives null
    // instead of crashing.
    static engine::GameObject* Find(engine::Component* from, const std::string& path) {
        if (from && path.empty()) return from->gameObject;
        engine::Transform* t = from ? from->transform()->Find(path) : nullptr;
        return t ? t->gameObject : nullptr;
    }
    static std::string TextAt(engine::Component* from, const std::string& path) {
        engine::GameObject* g = Find(from, path);
        // Searches the children too, inactive ones included, so a path may name a button whose
        // label sits below it.
        auto* t = g ? g->GetComponentInChildren<engine::Text>(true) : nullptr;
        // The returned text names the path, so a failed comparison shows which label was missing.
        return t ? t->text() : "<no label at " + path + ">";
    }
    static bool ActiveAt(engine::Component* from, const std::string& path) {
        engine::GameObject* g = Find(from, path);
        // Looks at the object's own flag, not its parents'. An object that does not exist counts
        // as inactive.
        return g && g->activeSelf();
    }
    // A finger tap on the button at `path`, then time for its press animation.
    void Tap(engine::Component* from, const std::string& path) {
        engine::GameObject* g = Find(from, path);
        ASSERT_NE(g, nullptr) << path;
        auto* b = g->GetComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << path;
        // Press only starts the animation; the handler runs during the 0.3 s that follow, so
        // results can be checked once Tap returns.
        b->Press();
        Advance(0.3f);
    }
    // The text of the newest floating tip, "" when none is showing.
    std::string LastTip() {
        auto* fx = Screen<UIEffect_61>(EUITYPE::UIEffect_61);
        engine::Transform* holder = fx ? fx->strTipContent.Get() : nullptr;
        if (!holder || holder->childCount() == 0) return "";
        // New tips are appended to the holder, so the last child is the newest.
        engine::GameObject* tip = holder->GetChild(holder->childCount() - 1)->gameObject;
        if (!tip->activeSelf()) return "";
        auto* t = tip->GetComponentInChildren<engine::Text>(true);
        return t ? t->text() : "";
    }

    // Created in SetUp as the audio manager's parent object; it belongs to the scene and goes with
    // ClearScene.
    engine::GameObject* sceneRoot = nullptr;
};

}  // namespace econ_screens
