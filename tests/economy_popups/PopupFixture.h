/*
 * Builds a complete game for each test and takes it down again, moving time only through engine
 * ticks. SetUp lays out a temporary content folder, resets the global state, creates the engine,
 * loads the tables, installs the pop-up hooks and then builds the level rig, which the UI needs.
 * Tests act through Tap, Advance and RunUntil, and read the outcome from the player record, the
 * log, tracked() and Opened(). Those two lists outlive a test, so SetUp empties them. TearDown
 * removes the scene first, while the objects it refers to still exist.
 */
#pragma once
// A headless game for the reward pop-ups: virtual time, the shipped content
// with a stand-in top bar (the flight targets) and recording stand-ins for the
// guide, the gift and the rating screen, the level rig (UI root, cameras, level
// manager), the shipped economy tables, the SDK on its local bridge, the effect
// layer and the HUD, and a fresh player record. Tracking is recorded.

#include <gtest/gtest.h>
#include <unistd.h>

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
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateContext.h"
#include "engine/sound/AudioModule.h"
#include "engine/sound/NullAudioBackend.h"
#include "events/EventMgr.h"
#include "gameplay/LevelHooks.h"
#include "gameplay/LevelRig.h"
#include "gameplay/MainManager.h"
#include "localization/LocalizationText.h"
#include "sdk/Mgr.h"
#include "sdk/game/AdsManager.h"
#include "sdk/game/SDKManager.h"
#include "ui/IUIFlyTargets.h"
#include "ui/UIEffect_61.h"
#include "ui/UIManager.h"

namespace popups_test {

// Screens opened through the stand-ins, in order.
inline std::vector<std::string>& Opened() {
    // A static inside an inline function gives all source files that include this header one
    // common list.
    static std::vector<std::string> list;
    return list;
}

// Stands in for a screen whose content does not matter: on entering, it adds its object's name,
// such as UIGuide_61, to Opened().
struct PopupProbe : UIBase {
    void OnEnter() override {
        UIBase::OnEnter();
        Opened().push_back(gameObject->name);
    }
};

// Offers the three flight targets through the interface the real top bar would use. The nodes come
// from prefab fields with the same names as the members.
struct FixtureTopBar : UIBase, IUIFlyTargets {
    engine::Ref<engine::Transform> zuanShiNode, jinBiNode, cardNode;
    engine::Transform* ZuanShiFlyTarget() override { return zuanShiNode.Get(); }
    engine::Transform* JinBiFlyTarget() override { return jinBiNode.Get(); }
    engine::Transform* CardFlyTarget() override { return cardNode.Get(); }
    void Deserialize(const nlohmann::json& f, engine::TemplateContext& ctx) override {
        UIBase::Deserialize(f, ctx);
        zuanShiNode = ctx.ResolveComponent<engine::Transform>(f, "zuanShiNode");
        jinBiNode = ctx.ResolveComponent<engine::Transform>(f, "jinBiNode");
        cardNode = ctx.ResolveComponent<engine::Transform>(f, "cardNode");
    }
};

// What the scene root does every frame for the click lock and order timers.
struct FrameDriver : engine::Behaviour {
    // Matches the step of Frame(). The manager gets this amount on every tick, even when a test
    // ticks the engine with a different step.
    float dt = 1 / 60.f;
    void Update() override {
        if (App_61::GameManager) App_61::GameManager->Update(dt);
    }
};

// One tracking call. A value that was not given is stored as "-", which keeps it apart from an
// empty text.
struct Sent {
    std::string name, value1, value2;
};

class PopupTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    std::unique_ptr<engine::Engine> engineOwner;
    engine::LogCapture log;
    LevelRig rig;
    MainManager* mm = nullptr;
    UIManager* ui = nullptr;

    static std::vector<Sent>& tracked() {
        static std::vector<Sent> list;
        return list;
    }
    // Static because it is installed as a plain function pointer. The extra parameters are not
    // recorded.
    static void RecordTrack(const std::string& name, const SdkValue& v1, const SdkValue& v2,
                            const TrackParams&) {
        tracked().push_back({name, v1.has ? v1.text : "-", v2.has ? v2.text : "-"});
    }

    void SetUp() override {
        namespace fs = std::filesystem;
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests that run at the same time out of each
        // other's folder; anything left there by an earlier run is deleted first.
        dir = fs::temp_directory_path() /
              ("sd_popups_" + std::to_string(getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        fs::remove_all(dir);
        BuildContentRoot(dir / "content");
        // The paths must point to the new folder before the preferences open and before the
        // manager loads its tables.
        engine::Paths::SetContentRoot(dir / "content");
        engine::Paths::SetDataDir(dir / "data");
        engine::Paths::EnsureDataDir();
        engine::PlayerPrefs::Store().Open(dir / "prefs.json");
        engine::PlayerPrefs::DeleteAll();
        engine::Log::SetConsoleEnabled(false);

        SDKManager::ResetForTests();
        SDKManager::startCrashReporter = false;
        Mgr::platform = SdkPlatform::Desktop;
        engineOwner = std::make_unique<engine::Engine>();
        // A fixed zone and a fixed time make results that depend on the clock the same on every
        // machine.
        engineOwner->wallClock.SetFixedUtcOffsetMinutes(0);
        engineOwner->wallClock.SetLocalNow(engine::DateTime::FromCivil(2024, 3, 15, 9, 0, 0));
        engine::Resources::ClearCache();
        engine::Input::Reset();
        EventMgr::ResetForTests();
        LevelHooks::ResetForTests();
        MainManager::ResetForNewEngine();
        AudioMgr::ResetForNewEngine();
        UIEffect_61::ResetHooks();
        WZManage_61::ResetForTests();
        MainManager::GameState = GameState::Start;
        Opened().clear();
        tracked().clear();

        App_61::gameData = std::make_shared<GameData>();
        // Building the manager loads the tables, so the check after it stops the test here rather
        // than in some later pop-up.
        App_61::GameManager = std::make_shared<GameManagerZL_61>();  // loads the shipped tables
        ASSERT_TRUE(MyUIJson::isUsable);
        WZManage_61::Init();
        WZManage_61::trackSender = &RecordTrack;
        SDKManager::OnGameInit();
        AdsManager::Init();

        // The registry outlives a single test, so the types are registered once per process,
        // unlike the hooks below, which are installed for every test.
        static bool registered = false;
        if (!registered) {
            engine::ComponentRegistry::Register<LocalizationText>("LocalizationText");
            engine::ComponentRegistry::Register<PopupProbe>("PopupProbe");
            engine::ComponentRegistry::Register<FixtureTopBar>("FixtureTopBar");
            RegisterEconomyPopups();
            registered = true;
        }
        InstallEconomyPopupHooks();  // the resets above emptied the slots

        int total = 0, loop = 0;
        std::string error;
        ASSERT_TRUE(LevelRig::ReadSceneSettings(total, loop, error)) << error;
        // Builds the UI root as well, so the UI manager can only be fetched after this.
        ASSERT_TRUE(rig.Build(total, loop));
        mm = rig.manager;
        ui = UIManager::Instance();
        ASSERT_NE(ui, nullptr);
        rig.root->AddComponent<FrameDriver>();
        App_61::AudioManage_61 = std::make_shared<AudioManage_61>(rig.root);
        ui->OpenUI(EUITYPE::UIEffect_61);
        ui->OpenUI(EUITYPE::UIGameTop_61);
        // Comes last, so that tests counting log entries do not count those from the setup.
        log.Clear();
    }

    void TearDown() override {
        // Scene objects go first, while the managers, hooks and engine they may still call are in
        // place. The engine goes before its folder is deleted.
        engineOwner->ClearScene();
        App_61::Reset();
        EventMgr::ResetForTests();
        LevelHooks::ResetForTests();
        MainManager::ResetForNewEngine();
        AudioMgr::ResetForNewEngine();
        UIEffect_61::ResetHooks();
        WZManage_61::ResetForTests();
        SDKManager::ResetForTests();
        engine::Input::Reset();
        engine::Resources::ClearCache();
        engineOwner.reset();
        std::filesystem::remove_all(dir);
    }

    // The shipped content, with this folder's stand-in screens in place of
    // shipped ones of the same name.
    static void BuildContentRoot(const std::filesystem::path& root) {
        namespace fs = std::filesystem;
        const fs::path shipped = fs::path(SLOTDRIFT_SOURCE_DIR) / "content";
        const fs::path fixtures = fs::path(SLOTDRIFT_TEST_DIR) / "economy_popups/fixtures/UIPrefabs";
        // Only these folders are real; everything in them is a link. That lets one prefab be
        // replaced without copying the content.
        fs::create_directories(root / "Resources/UIPrefabs");
        for (auto& e : fs::directory_iterator(shipped))
            if (e.path().filename() != "Resources") fs::create_symlink(e.path(), root / e.path().filename());
        for (auto& e : fs::directory_iterator(shipped / "Resources"))
            if (e.path().filename() != "UIPrefabs")
                fs::create_symlink(e.path(), root / "Resources" / e.path().filename());
        for (auto& e : fs::directory_iterator(fixtures))
            fs::create_symlink(e.path(), root / "Resources/UIPrefabs" / e.path().filename());
        for (auto& e : fs::directory_iterator(shipped / "Resources/UIPrefabs"))
            if (!fs::exists(root / "Resources/UIPrefabs" / e.path().filename()))
                fs::create_symlink(e.path(), root / "Resources/UIPrefabs" / e.path().filename());
    }

    // Valid only between SetUp and TearDown, since it dereferences the global record.
    GameData& data() { return *App_61::gameData; }
    void Frame() { engineOwner->Tick(1 / 60.f); }
    void Advance(float seconds) {
        // Rounds to whole frames: 0.25 s is 15 frames and 3.5 s is 210.
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) Frame();
    }
    template <class T = UIBase>
    T* Screen(EUITYPE id) {
        return ui->GetCom<T>(id);
    }
    // A screen can exist without being shown, so finding it is not enough: it must also be in the
    // visible list of its own level.
    bool IsOpen(EUITYPE id) {
        UIBase* s = Screen(id);
        if (!s) return false;
        for (UIBase* v : ui->VisibleList(s->UILevelType))
            if (v == s) return true;
        return false;
    }
    // The path is relative to the screen's own transform. Null means that either the screen or the
    // path is missing.
    engine::GameObject* Find(EUITYPE id, const std::string& path) {
        UIBase* s = Screen(id);
        engine::Transform* t = s ? s->transform()->Find(path) : nullptr;
        return t ? t->gameObject : nullptr;
    }
    // Presses a button of a screen the way a finger would (with the press
    // animation and the click guards), then lets the press animation run.
    void Tap(EUITYPE id, const std::string& path) {
        engine::GameObject* g = Find(id, path);
        // A failed assertion leaves only Tap; the calling test carries on unless it checks for
        // failures itself.
        ASSERT_NE(g, nullptr) << path;
        auto* b = g->GetComponent<engine::Button>();
        ASSERT_NE(b, nullptr) << path;
        b->Press();
        // These 15 frames are game time too: whatever the press sets off within a quarter of a
        // second has happened when Tap returns.
        Advance(0.25f);
    }
    // Frames until `done` holds, at most `limit` seconds; false when it never did.
    template <class F>
    bool RunUntil(F done, float limit) {
        // The condition is tested before each frame, so one that already holds costs no time. A
        // limit of 8 gives 480 frames, and the check after the loop covers the last of them.
        for (int i = 0; i < limit * 60; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    engine::NullAudioBackend& Sounds() { return *engine::AudioModule::Ensure().Null(); }

    // Returns copies in sending order, so the result stays valid when tracked() is cleared.
    std::vector<Sent> TrackedNamed(const std::string& name) {
        std::vector<Sent> out;
        for (auto& s : tracked())
            if (s.name == name) out.push_back(s);
        return out;
    }
    // Looks in the player's once-only record, not in the list of sent events.
    bool Recorded(const std::string& name) {
        for (auto& n : data().hasSendEvent)
            if (n == name) return true;
        return false;
    }
    int FullAds(const std::string& type) {
        int n = 0;
        // The whole text must match, including the ad type, and each match adds 1. The count goes
        // back to the last log.Clear().
        for (auto& entry : log.Entries()) n += entry.text == "SDK>>>>播放全屏广告:" + type;
        return n;
    }
};

}  // namespace popups_test
