/*
 * Gives a UI test a real manager and screen tree to act on, and ways to see what happened. For
 * each test the fixture builds a throwaway folder of links, points the engine's paths at it,
 * resets the process-wide state (caches, event manager, effect hooks, step list, App_61 services)
 * and only then instantiates the root scene. The test opens screens through ui, moves time with
 * Frame or Advance, and compares Steps, Names or Drawn with what it expects. The probe screens all
 * write to one shared step list, so the order of steps across several screens can be checked too.
 * TearDown empties the scene before it drops the services.
 */
#pragma once
// The screen tests' harness: an engine with virtual time, a content root made
// of the shipped UI templates and sounds plus the fixture screens of
// tests/ui/fixtures, the services of the registry, and a UI root built from the
// fixture scene. Test screen classes record what the manager did to them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/App_61.h"
#include "app/GameManagerZL_61.h"
#include "audio/AudioManage_61.h"
#include "engine/canvas/CanvasComponents.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Screen.h"
#include "engine/canvas/Text.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateContext.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioModule.h"
#include "engine/sound/SoundComponents.h"
#include "events/EventMgr.h"
#include "ui/IUIFlyTargets.h"
#include "ui/UIBaseAniFull_61.h"
#include "ui/UIBaseAni_61.h"
#include "ui/UIComponents.h"
#include "ui/UIEffect_61.h"
#include "ui/UIManager.h"
#include "ui/UIRoot.h"

namespace uitest {

// "<screen>:<step>" in the order the steps ran.
inline std::vector<std::string>& Steps() {
    // A static inside an inline function is one object for the whole program, so screens and tests
    // in different source files share this list. It outlives a test, which is why SetUp clears it.
    static std::vector<std::string> steps;
    return steps;
}

// The lifecycle overrides run the base first and note the step afterwards, so a step in the list
// means the base part has already finished. A screen object named "Shop" yields "Shop:Init", then
// "Shop:OnEnter". Init keeps the parameters in received for the test to inspect.
struct ProbeScreen : UIBase {
    engine::Params received;
    void Note(const char* step) { Steps().push_back(gameObject->name + ":" + step); }
    void Init(const engine::Params& p) override {
        received = p;
        Note("Init");
    }
    void OnEnter() override {
        UIBase::OnEnter();
        Note("OnEnter");
    }
    void OnResume() override {
        UIBase::OnResume();
        Note("OnResume");
    }
    void OnPause() override {
        UIBase::OnPause();
        Note("OnPause");
    }
    void OnExit() override {
        UIBase::OnExit();
        Note("OnExit");
    }
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override {
        // Noted before the base handles the click, so steps the base causes during the call are
        // listed after it.
        Steps().push_back(gameObject->name + ":click:" + btnTag);
        UIBase::MyClick(btnTag, obj);
    }
};

struct TestPopup : UIBaseAni_61 {
    std::vector<std::string> clicks;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override {
        // These three tags stop here and are only recorded, so the popup stays as it is and two
        // presses of btnYes leave two entries. Any other tag takes the normal path through the
        // base.
        if (btnTag == "btnYes" || btnTag == "btnNo" || btnTag == "btnClose") {
            clicks.push_back(btnTag);
            return;
        }
        UIBaseAni_61::MyClick(btnTag, obj);
    }
};

// A page that takes diamond flights into the parent of its diamond label.
struct TestPage : UIBaseAniFull_61, IUIFlyTargets {
    engine::Ref<engine::Text> zuanShiLabel;
    engine::Transform* ZuanShiFlyTarget() override {
        // The target is the label's parent, not the label. An empty label reference gives null,
        // meaning no target. The other fly targets are left to the interface's defaults.
        return zuanShiLabel ? zuanShiLabel->transform()->parent() : nullptr;
    }
    void Deserialize(const nlohmann::json& f, engine::TemplateContext& ctx) override {
        // The base reads its own fields from the same JSON object first; a subclass that left this
        // call out would lose them.
        UIBaseAniFull_61::Deserialize(f, ctx);
        zuanShiLabel = ctx.ResolveComponent<engine::Text>(f, "zuanShiLabel");
    }
};

struct TestTopBar : UIBase, IUIFlyTargets {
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

class UiTest : public ::testing::Test {
protected:
    engine::Engine e;
    engine::LogCapture log;
    std::filesystem::path root;
    // Neither pointer owns its object: both belong to the scene and must not be used once TearDown
    // has cleared it.
    UIManager* ui = nullptr;
    engine::GameObject* sceneRoot = nullptr;

    static std::filesystem::path Source() { return SLOTDRIFT_SOURCE_DIR; }
    static std::filesystem::path Fixtures() {
        return std::filesystem::path(SLOTDRIFT_TEST_DIR) / "ui/fixtures";
    }

    void SetUp() override {
        namespace fs = std::filesystem;
        // gtest makes a new fixture object for each test, but the component registry is
        // process-wide, so the flag is static and registration happens once per process.
        static bool registered = false;
        if (!registered) {
            engine::RegisterCanvasComponents();
            engine::RegisterSoundComponents();
            RegisterUIComponents();
            engine::ComponentRegistry::Register<ProbeScreen>("ProbeScreen");
            engine::ComponentRegistry::Register<TestPopup>("TestPopup");
            engine::ComponentRegistry::Register<TestPage>("TestPage");
            engine::ComponentRegistry::Register<TestTopBar>("TestTopBar");
            registered = true;
        }
        // Content: the shipped folders and UI templates, beside the fixture screens.
        root = fs::temp_directory_path() / ("sd_ui_" + std::to_string(getpid()));
        // The process id in the name keeps test programs running side by side apart; a folder left
        // by an earlier process with the same id is removed here. remove_all deletes symbolic
        // links without following them, so the shipped content behind them is not touched.
        fs::remove_all(root);
        fs::create_directories(root / "Resources/UIPrefabs");
        fs::path shipped = Source() / "content/Resources";
        for (const char* d : {"Audio", "AudioClip", "shader", "Font"})
            if (fs::exists(shipped / d)) fs::create_directory_symlink(shipped / d, root / "Resources" / d);
        // Pictures: the shipped folders (built from the art sources) beside the fixtures' own.
        fs::create_directories(root / "Resources/UIRes");
        // The fixtures come first and a name already present is skipped, so on a clash the fixture
        // wins. Links are made per entry, not merged: a fixture folder hides the whole shipped
        // folder of that name.
        for (const fs::path& from : {Fixtures() / "UIRes", shipped / "UIRes"})
            if (fs::exists(from))
                for (auto& entry : fs::directory_iterator(from))
                    if (!fs::exists(root / "Resources/UIRes" / entry.path().filename()))
                        fs::create_directory_symlink(entry.path(),
                                                     root / "Resources/UIRes" / entry.path().filename());
        // The fixture screens take the place of shipped screens of the same name.
        for (auto& entry : fs::directory_iterator(Fixtures() / "UIPrefabs"))
            fs::create_symlink(entry.path(), root / "Resources/UIPrefabs" / entry.path().filename());
        // The check is needed for more than precedence: create_symlink throws when the name
        // already exists.
        for (auto& entry : fs::directory_iterator(shipped / "UIPrefabs"))
            if (!fs::exists(root / "Resources/UIPrefabs" / entry.path().filename()))
                fs::create_symlink(entry.path(), root / "Resources/UIPrefabs" / entry.path().filename());
        if (fs::exists(Source() / "content/StreamingAssets"))
            fs::create_directory_symlink(Source() / "content/StreamingAssets", root / "StreamingAssets");
        engine::Paths::SetContentRoot(root);
        // Both caches are static and would otherwise hand this test assets loaded under an earlier
        // content root.
        engine::Resources::ClearCache();
        engine::AudioClip::ClearCache();
        // A fixed size keeps layout results independent of whatever an earlier test set.
        engine::Screen::Set(852, 1386);

        EventMgr::ResetForTests();
        UIEffect_61::ResetHooks();
        Steps().clear();
        engine::AudioModule::Ensure();
        App_61::gameData = std::make_shared<GameData>();
        App_61::GameManager = std::make_shared<GameManagerZL_61>();
        // The order matters from here: the audio service takes sceneRoot, and the services have to
        // be in place before the root scene's components are created.
        sceneRoot = engine::GameObject::Create("SceneRoot");
        App_61::AudioManage_61 = std::make_shared<AudioManage_61>(sceneRoot);
        BuildUIRoot("UIPrefabs/UIRootScene");
        // Drops what loading logged, so a test sees only the messages it caused itself.
        log.Clear();
    }

    void TearDown() override {
        // The scene goes first, while the services and the event manager its components may still
        // call on exist.
        e.ClearScene();
        App_61::Reset();
        EventMgr::ResetForTests();
        UIEffect_61::ResetHooks();
        engine::Resources::ClearCache();
        std::filesystem::remove_all(root);
    }

    // A failed ASSERT returns from this function only, so SetUp carries on, with ui still null if
    // nothing was instantiated. gtest then skips the test body because SetUp had a fatal failure.
    void BuildUIRoot(const std::string& path) {
        engine::GameObject* g = engine::Resources::Instantiate(path);
        ASSERT_NE(g, nullptr);
        ui = g->GetComponent<UIManager>();
        // The new manager must be the one the singleton reports; a leftover from an earlier test
        // would show here.
        ASSERT_EQ(UIManager::Instance(), ui);
    }

    void Frame() { e.Tick(1 / 60.f); }
    // Runs whole frames until `seconds` of game time have passed.
    void Advance(float seconds) {
        // Rounds to the nearest frame: 0.5 s is 30 frames, 0.01 s is 0.6 and runs one, 0.005 s is
        // 0.3 and runs none.
        int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) Frame();
    }
    // Needs the module to run on its null backend, since the pointer is dereferenced directly.
    engine::NullAudioBackend& Sounds() { return *engine::AudioModule::Ensure().Null(); }
    GameManagerZL_61& Locks() { return *App_61::GameManager; }
    template <class T = UIBase>
    T* Screen(EUITYPE id) {
        return ui->GetCom<T>(id);
    }
    std::vector<std::string> Names(EUILEVELTYPE level) {
        std::vector<std::string> out;
        for (UIBase* s : ui->VisibleList(level)) out.push_back(s->gameObject->name);
        return out;
    }
    // The objects under a layer's root in drawing order, bottom first.
    std::vector<std::string> Drawn(EUILEVELTYPE level) {
        std::vector<std::string> out;
        ::UIRoot* uiRoot = ui ? ui->UIRoot.Get() : nullptr;
        if (!uiRoot) return out;
        // Reads the layer's children rather than the manager's list, so it also shows objects the
        // manager does not count as visible screens. An object marked for destruction can still be
        // a child, hence the filter below.
        engine::Transform* layer = uiRoot->RootOf(level);
        for (int i = 0; i < layer->childCount(); ++i)
            if (engine::GameObject* g = layer->GetChild(i)->gameObject; !g->IsDestroying())
                out.push_back(g->name);
        return out;
    }
};

}  // namespace uitest
