/*
 * Builds a small running game around each test and takes it down again. SetUp makes a private
 * content and data directory, clears the static state of earlier tests, puts a recording bridge
 * into the SDK and then builds the level rig and the UI on top, in that order. Tests move time
 * with Frame and Advance, reach objects through Screen, At and Press, and read results from
 * data(), the log and host. The two stub screens give the guide and the gift flight the targets
 * they ask for by interface.
 */
#pragma once
// The extra screens' test world: virtual time, the shipped content with
// stand-ins for the top bar and the redeem list, the shipped economy tables,
// a fresh player record, the UI root and level manager of the level rig, the
// effect layer open, and the SDK on a recording bridge (tracking, ad offers,
// jumps; rewarded ads pay at once unless the test holds them).

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App_61.h"
#include "app/GameManagerZL_61.h"
#include "audio/AudioManage_61.h"
#include "audio/AudioMgr.h"
#include "economy/MyUIJson.h"
#include "economy/WZManage_61.h"
#include "economy/popups/EconomyPopups.h"
#include "engine/canvas/Button.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateContext.h"
#include "events/EventMgr.h"
#include "gameplay/LevelHooks.h"
#include "gameplay/LevelRig.h"
#include "gameplay/MainManager.h"
#include "localization/Localization.h"
#include "localization/LocalizationText.h"
#include "screens/extra/ExtraScreens.h"
#include "sdk/DefaultProxy.h"
#include "sdk/Mgr.h"
#include "sdk/game/AdsManager.h"
#include "sdk/game/SDKManager.h"
#include "ui/IGuideTargets.h"
#include "ui/IUIFlyTargets.h"
#include "ui/UIEffect_61.h"
#include "ui/UIManager.h"

namespace extra_test {

// The off-device bridge, recording what the screens asked of the host.
struct RecordingBridge : DefaultProxy {
    std::vector<std::string> tracked;  // event names, in order
    std::vector<int> offersShown;      // AdPageShow positions
    std::vector<std::string> jumps;    // "key|url"
    bool holdRewards = false;          // a rewarded ad that never pays
    // Counts requests through both reward calls below, whether they pay or not.
    int rewardRequests = 0;

    const char* TypeName() const override { return "RecordingBridge"; }
    // Keeps the event name and drops the number and the payload, so tests can check which events
    // came and in what order, but not their data.
    void Track(int16_t, const std::string& name, const std::string&) override { tracked.push_back(name); }
    void AdPageShow(int position, const AdEvent*) override { offersShown.push_back(position); }
    void Jump(const std::string& key, const std::string& url) override { jumps.push_back(key + "|" + url); }
    void Load2ShowRewardAd(int position, const AdEvent* e, engine::Action ok, engine::Action fail) override {
        ++rewardRequests;
        // When rewards are held, both actions are dropped: the caller hears neither success nor
        // failure.
        if (!holdRewards) DefaultProxy::Load2ShowRewardAd(position, e, std::move(ok), std::move(fail));
    }
    bool ShowRewardAd(int position, const AdEvent* e, engine::Action ok, engine::Action fail) override {
        ++rewardRequests;
        // Returns true, as for an ad that was shown, but runs neither action.
        if (holdRewards) return true;
        return DefaultProxy::ShowRewardAd(position, e, std::move(ok), std::move(fail));
    }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(tracked.begin(), tracked.end(), name));
    }
};

// A top bar with a diamond counter and a diamond button that opens the redeem
// list, handed to the guide as the real bar hands its own.
struct StubTopBar : UIBase, IUIFlyTargets, IGuideTargets {
    engine::Ref<engine::Transform> zuanShiNode;
    engine::Ref<engine::Transform> btnZuanSi;
    engine::Transform* ZuanShiFlyTarget() override { return zuanShiNode.Get(); }
    engine::Transform* GuideTarget(std::string_view field) override {
        // Answers to this one field name and gives null for others. It reads the reference at the
        // time of the call, so a test can replace btnZuanSi after the bar is open.
        return field == "btnZuanSi" ? btnZuanSi.Get() : nullptr;
    }
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override {
        // The click tag and the guide's field name are spelled differently, "btnZhuanShi" and
        // "btnZuanSi"; both spellings have to stay as they are.
        if (btnTag == "btnZhuanShi") {
            UIManager::Instance()->OpenUI(EUITYPE::UIWithdraw_61);
            return;
        }
        UIBase::MyClick(btnTag, obj);
    }
    void Deserialize(const nlohmann::json& f, engine::TemplateContext& ctx) override {
        // The base reads its own fields first; the two references are then resolved from the names
        // in the template.
        UIBase::Deserialize(f, ctx);
        zuanShiNode = ctx.ResolveComponent<engine::Transform>(f, "zuanShiNode");
        btnZuanSi = ctx.ResolveComponent<engine::Transform>(f, "btnZuanSi");
    }
};

// A redeem list that hands the guide its five targets; its back button closes it.
struct StubWithdraw : UIBase, IGuideTargets {
    engine::Ref<engine::Transform> guidTarget[5];
    engine::Transform* GuideTarget(std::string_view field) override {
        // Field names count from one and the array from zero: "guidTarget1" gives guidTarget[0],
        // and a name outside 1 to 5 gives null.
        for (int i = 0; i < 5; ++i)
            if (field == "guidTarget" + std::to_string(i + 1)) return guidTarget[i].Get();
        return nullptr;
    }
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override {
        if (btnTag == "btnBack") {
            // Closes this very screen, which the guide's last step relies on: it presses the real
            // back button and expects the list to go.
            UIManager::Instance()->CloseUI(this);
            return;
        }
        UIBase::MyClick(btnTag, obj);
    }
    void Deserialize(const nlohmann::json& f, engine::TemplateContext& ctx) override {
        UIBase::Deserialize(f, ctx);
        for (int i = 0; i < 5; ++i)
            guidTarget[i] = ctx.ResolveComponent<engine::Transform>(f, "guidTarget" + std::to_string(i + 1));
    }
};

class ScreensTest : public ::testing::Test {
protected:
    // Declared before the rig and the log capture, so it is constructed first and destroyed last,
    // after the members that work with it.
    engine::Engine e;
    engine::LogCapture log;
    LevelRig rig;
    UIManager* ui = nullptr;
    RecordingBridge* host = nullptr;
    std::filesystem::path dir;

    static std::filesystem::path Source() { return SLOTDRIFT_SOURCE_DIR; }

    void SetUp() override {
        namespace fs = std::filesystem;
        // The flag is static because the types are registered once per process, while SetUp runs
        // for each test.
        static bool registered = false;
        if (!registered) {
            engine::ComponentRegistry::Register<LocalizationText>("LocalizationText");
            engine::ComponentRegistry::Register<StubTopBar>("StubTopBar");
            engine::ComponentRegistry::Register<StubWithdraw>("StubWithdraw");
            RegisterExtraScreens();
            registered = true;
        }
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id, suite and test name make the directory unique, so test processes running
        // side by side do not share files. Removing it first clears what an aborted run with the
        // same id may have left.
        dir = fs::temp_directory_path() /
              ("sd_extra_" + std::to_string(getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        fs::remove_all(dir);
        BuildContent(dir / "content");
        engine::Paths::SetContentRoot(dir / "content");
        engine::Paths::SetDataDir(dir / "data");
        fs::create_directories(dir / "data");
        // Drops resources cached under an earlier test's content root, which has since been
        // deleted.
        engine::Resources::ClearCache();
        engine::PlayerPrefs::Store().Open(dir / "data/prefs.json");
        engine::PlayerPrefs::DeleteAll();
        engine::Log::SetConsoleEnabled(false);

        // These classes keep static state that survives from test to test in one process, so it is
        // cleared here before anything new is built on it.
        EventMgr::ResetForTests();
        LevelHooks::ResetForTests();
        MainManager::ResetForNewEngine();
        AudioMgr::ResetForNewEngine();
        MainManager::GameState = GameState::Start;
        SDKManager::ResetForTests();
        // The crash reporter and the platform are set before OnGameInit, so that the start-up
        // already runs with them.
        SDKManager::startCrashReporter = false;
        Mgr::platform = SdkPlatform::Desktop;
        SDKManager::OnGameInit();
        auto bridge = std::make_unique<RecordingBridge>();
        // The raw pointer is taken before the move below hands ownership to Mgr. It stays valid as
        // long as Mgr keeps this bridge, so tests must not delete it.
        host = bridge.get();
        // Put in after OnGameInit, so that it replaces the bridge in place by then, and before the
        // ads start.
        Mgr::Instance()._bridge = std::move(bridge);
        AdsManager::Init();

        App_61::gameData = std::make_shared<GameData>();
        App_61::GameManager = std::make_shared<GameManagerZL_61>();
        WZManage_61::ResetForTests();
        MyUIJson::Init();
        WZManage_61::Init();
        InstallExtraScreenHooks();
        InstallEconomyPopupHooks();  // the level start and end steps are the economy's
        UIEffect_61::ResetHooks();
        LevelHooks::isForecOpen = false;  // no gift offers from level builds unless a test wants them
        Localization::curLanguage = "en";

        // The rig supplies the root object that the audio and the debug panel's parent lookup use,
        // so it has to be built before them.
        ASSERT_TRUE(rig.Build(40, 10));
        App_61::AudioManage_61 = std::make_shared<AudioManage_61>(rig.root);
        ui = UIManager::Instance();
        ASSERT_NE(ui, nullptr);
        ui->OpenUI(EUITYPE::UIEffect_61);
        // Clears what the set-up itself logged, so a test's log checks see messages from its own
        // actions.
        log.Clear();
    }

    void TearDown() override {
        // The scene goes first, while the player record and the managers that its objects may
        // still use exist.
        e.ClearScene();
        App_61::Reset();
        WZManage_61::ResetForTests();
        LevelHooks::ResetForTests();
        EventMgr::ResetForTests();
        MainManager::ResetForNewEngine();
        AudioMgr::ResetForNewEngine();
        SDKManager::ResetForTests();
        engine::Resources::ClearCache();
        // Removes the links and not what they point to, since remove_all does not follow symbolic
        // links; the shipped content stays intact.
        std::filesystem::remove_all(dir);
    }

    // The shipped content, with the fixture screens in place of shipped ones.
    static void BuildContent(const std::filesystem::path& root) {
        namespace fs = std::filesystem;
        // Content is linked, not copied. Just Resources and UIPrefabs are real directories,
        // because their entries come from different places.
        const fs::path shipped = Source() / "content";
        fs::create_directories(root / "Resources/UIPrefabs");
        for (auto& d : fs::directory_iterator(shipped))
            if (d.path().filename() != "Resources")
                fs::create_directory_symlink(d.path(), root / d.path().filename());
        for (auto& d : fs::directory_iterator(shipped / "Resources"))
            if (d.path().filename() != "UIPrefabs")
                fs::create_symlink(d.path(), root / "Resources" / d.path().filename());
        // Fixture prefabs are linked first, and the loop after this one adds a shipped entry when
        // its name is still free. Swapping the loops would make create_symlink fail on a name that
        // both have.
        const fs::path fixtures = fs::path(SLOTDRIFT_TEST_DIR) / "screens_extra/fixtures/UIPrefabs";
        for (auto& f : fs::directory_iterator(fixtures))
            fs::create_symlink(f.path(), root / "Resources/UIPrefabs" / f.path().filename());
        for (auto& f : fs::directory_iterator(shipped / "Resources/UIPrefabs"))
            if (!fs::exists(root / "Resources/UIPrefabs" / f.path().filename()))
                fs::create_symlink(f.path(), root / "Resources/UIPrefabs" / f.path().filename());
    }

    void Frame() { e.Tick(1 / 60.f); }
    void Advance(float seconds) {
        // Rounds to whole frames: 0.3 s is 18 frames and 10.6 s is 636. Less than half a frame,
        // such as 0.008 s, runs none.
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) Frame();
    }
    // Looks the record up at each call, so it follows a replaced gameData; it needs SetUp to have
    // run.
    GameData& data() { return *App_61::gameData; }
    template <class T = UIBase>
    T* Screen(EUITYPE id) {
        return ui->GetCom<T>(id);
    }
    // The object at `path` below a screen (inactive ones included).
    engine::GameObject* At(engine::Component* screen, const std::string& path) {
        // Passing null through lets a lookup on a closed screen end as null, which Press then
        // reports as a failure with the path.
        if (!screen) return nullptr;
        engine::Transform* t = screen->transform()->Find(path);
        return t ? t->gameObject : nullptr;
    }
    // Presses the button at `path` below the screen as a finger would.
    void Press(engine::Component* screen, const std::string& path) {
        engine::GameObject* g = At(screen, path);
        // A failed ASSERT leaves Press but not the calling test, which goes on with its next line.
        ASSERT_NE(g, nullptr) << path;
        auto* b = g->GetComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << path << " is not a button";
        // Button handlers may run after a press animation, so callers usually advance about 0.3 s
        // before they check the effect.
        b->Press();
    }
    bool IsOpen(EUITYPE id) {
        // Searches the visible lists of all UI levels, so it tells whether the screen is on
        // display, where Screen looks up its component.
        for (int l = 0; l < kEUILEVELTYPECount; ++l)
            for (UIBase* s : ui->VisibleList(static_cast<EUILEVELTYPE>(l)))
                if (s->UIType == id) return true;
        return false;
    }
};

}  // namespace extra_test
