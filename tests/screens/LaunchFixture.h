#pragma once
// Whole launches of the game in virtual time: a session over the shipped
// content with its own data folder and track log, relaunched from the same
// folder as a returning player. Taps go through the real pointer path at the
// widget's screen point, so a covered or inactive button cannot be pressed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App_61.h"
#include "audio/AudioMgr.h"
#include "economy/WZManage_61.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/canvas/Text.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "events/EventMgr.h"
#include "gameplay/LevelHooks.h"
#include "gameplay/MainManager.h"
#include "platform/headless/GameSession.h"
#include "sdk/game/SDKManager.h"
#include "ui/UIEffect_61.h"
#include "ui/UIManager.h"

namespace screens_test {

class LaunchTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    std::unique_ptr<GameSession> session;
    engine::LogCapture log;
    // nullopt: the host's switch decides (on with the local default host).
    std::optional<bool> rewards;

    void SetUp() override {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("sd_screens_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Log::SetConsoleEnabled(false);
    }
    void TearDown() override {
        session.reset();
        ResetProcess();
        std::filesystem::remove_all(dir);
    }

    // What one process keeps between launches is forgotten, as a new process would.
    void ResetProcess() {
        EventMgr::ResetForTests();
        WZManage_61::ResetForTests();
        LevelHooks::ResetForTests();
        MainManager::ResetForNewEngine();
        AudioMgr::ResetForNewEngine();
        SDKManager::ResetForTests();
        UIEffect_61::ResetHooks();
        MainManager::GameState = GameState::Start;
        engine::Input::Reset();
        engine::Resources::ClearCache();
    }

    std::string TrackLogPath() const { return (dir / "track.jsonl").string(); }

    void Launch() {
        if (session) Quit();
        ResetProcess();
        SDKManager::startCrashReporter = false;
        WZManage_61::isForecOpen = rewards;
        LevelHooks::isForecOpen = rewards;
        LaunchOptions o;
        o.headless = true;
        o.dataDir = dir.string();
        o.contentDir = (std::filesystem::path(SLOTDRIFT_SOURCE_DIR) / "content").string();
        o.trackLog = TrackLogPath();
        session = std::make_unique<GameSession>(o);
        ASSERT_TRUE(session->Boot());
    }
    void Quit() {
        session->Quit();
        session.reset();
    }

    // The game is entered: the loading screen is gone and the HUD is up.
    bool Entered() const { return !Screen(EUITYPE::UILoading_61) && Shown(EUITYPE::MainGamePanel); }
    void RunToEntry() {
        ASSERT_TRUE(RunUntil([this] { return Entered(); }, 20)) << "the game was never entered";
    }
    // A player who agreed, chose games and finished the guide, back in the game.
    void LaunchReturningPlayer() {
        Launch();
        RunToEntry();
        Record().arrSelectSkinId = {1, 2, 3};
        Record().hasGuide = 1;
        Quit();
        Launch();
        RunToEntry();
    }

    void Frame() { session->Frame(1 / 60.f); }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f) && !session->QuitRequested(); ++i) Frame();
    }
    // Frames until `done` holds; false after `limit` seconds.
    bool RunUntil(const std::function<bool()>& done, float limit) {
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    static UIManager& UI() { return *UIManager::Instance(); }
    template <class T = UIBase>
    static T* Screen(EUITYPE type) {
        return UIManager::Instance() ? UIManager::Instance()->GetCom<T>(type) : nullptr;
    }
    static bool Shown(EUITYPE type) {
        UIBase* ui = Screen(type);
        if (!ui) return false;
        for (UIBase* v : UI().VisibleList(ui->UILevelType))
            if (v == ui) return true;
        return false;
    }
    static GameData& Record() { return *App_61::gameData; }

    static engine::Vector2 ScreenPoint(engine::Transform* t, engine::Vector3 local = {}) {
        engine::Canvas* canvas = t->gameObject->GetComponentInParent<engine::Canvas>();
        engine::Camera* camera = canvas ? canvas->EventCamera() : nullptr;
        return engine::RectTransformUtility::WorldToScreenPoint(camera, t->TransformPoint(local));
    }
    void TapAt(engine::Vector2 p) {
        engine::Input::FeedPointer(true, p);
        Frame();
        engine::Input::FeedPointer(false, p);
        Frame();
    }
    // Taps the object at `path` under a screen; fails the test when it is missing.
    void Tap(EUITYPE type, const std::string& path) {
        UIBase* ui = Screen(type);
        ASSERT_NE(ui, nullptr) << "no screen for " << path;
        engine::Transform* t = ui->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        Frame();  // lays the canvas out, so the point is where the player sees it
        TapAt(ScreenPoint(t));
    }
    // Taps the middle of the first box of link `index` of a label.
    void TapLink(engine::Text* label, size_t index) {
        const auto& boxes = label->Layout().linkBoxes;
        ASSERT_LT(index, boxes.size());
        ASSERT_FALSE(boxes[index].empty());
        Frame();
        const engine::Rect& b = boxes[index][0];
        TapAt(ScreenPoint(label->transform(), engine::Vector3(b.x + b.width / 2, b.y + b.height / 2, 0)));
    }

    // The start and audience events ("gb…", "get_…") that reached the host in
    // this launch, in order; level events are left out.
    std::vector<std::string> Tracked() const {
        std::vector<std::string> out;
        for (auto& n : LogLines("Track", "name"))
            if (n.rfind("gb", 0) == 0 || n.rfind("get_", 0) == 0) out.push_back(n);
        return out;
    }
    // The keys of the host's jumps (privacy centre, terms, e-mail).
    std::vector<std::string> Jumps() const { return LogLines("Jump", "key"); }
    std::vector<std::string> LogLines(const std::string& call, const std::string& member) const {
        std::vector<std::string> out;
        std::ifstream in(TrackLogPath());
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.value("call", "") == call) out.push_back(j.value(member, ""));
        }
        return out;
    }
    // The record as the preference file on disk holds it.
    nlohmann::json StoredRecord() const {
        std::ifstream in(dir / "prefs.json");
        auto prefs = nlohmann::json::parse(in, nullptr, false);
        if (!prefs.is_object() || !prefs.contains("LocalData")) return {};
        return nlohmann::json::parse(prefs["LocalData"].value("string", ""), nullptr, false);
    }
    // A screen was opened: it is shown, or (while its template is still
    // missing from the content) the manager asked for that template.
    bool Opened(EUITYPE type) const {
        return Shown(type) || log.Contains("UIPrefabs/" + std::string(EUITYPEName(type)));
    }
};

}  // namespace screens_test
