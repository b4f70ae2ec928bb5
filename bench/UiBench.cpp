// One headless frame of the screen system under its heaviest ordinary load:
// the effect layer flying 6 diamonds into the top bar while three animated
// pop-ups are open (their buttons breathing), with the canvas laid out and
// drawn into the null renderer. Budget: 150 us per frame.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/App_61.h"
#include "app/GameManagerZL_61.h"
#include "audio/AudioManage_61.h"
#include "engine/canvas/CanvasComponents.h"
#include "engine/canvas/CanvasModule.h"
#include "engine/canvas/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateContext.h"
#include "engine/sound/AudioModule.h"
#include "engine/sound/SoundComponents.h"
#include "ui/IUIFlyTargets.h"
#include "ui/UIComponents.h"
#include "ui/UIEffect_61.h"
#include "ui/UIManager.h"

namespace fs = std::filesystem;

namespace {

// Gives the diamond flight a place to land. The target is a node named in the template, handed out
// through the fly-target interface, so no real top bar is needed.
struct BenchTopBar : UIBase, IUIFlyTargets {
    engine::Ref<engine::Transform> zuanShiNode;
    engine::Transform* ZuanShiFlyTarget() override { return zuanShiNode.Get(); }
    void Deserialize(const nlohmann::json& f, engine::TemplateContext& ctx) override {
        // The base reads its own fields from the same JSON object, so one component entry
        // configures both classes.
        UIBase::Deserialize(f, ctx);
        zuanShiNode = ctx.ResolveComponent<engine::Transform>(f, "zuanShiNode");
    }
};

// The root's size equals the one given to Screen::Set in UiLoad; change the two together.
const char* kRoot = R"({ "name": "UIRoot", "layer": 5, "rect": { "sizeDelta": [852, 1386] },
  "components": [ { "type": "Canvas" }, { "type": "UIRoot" }, { "type": "UIManager", "UIRoot": "@" } ],
  "children": [ { "name": "UICamera", "components": [ { "type": "Camera", "orthographic": true } ] },
    { "name": "HideRoot", "active": false, "rect": {} }, { "name": "MainRoot", "rect": {} },
    { "name": "MiddleRoot", "rect": {} }, { "name": "TipRoot", "rect": {} }, { "name": "PopRoot", "rect": {} } ] })";

// The "@ZuanShi" path must match the child's name below, as it is the node that ZuanShiFlyTarget
// returns.
const char* kTopBar = R"({ "name": "UIGameTop_61", "layer": 5,
  "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
  "components": [ { "type": "BenchTopBar", "UIType": "UIGameTop_61", "UILevelType": "Middle", "UIOutType": "Hide",
                    "SiblingIndex": 1, "zuanShiNode": "@ZuanShi" } ],
  "children": [ { "name": "ZuanShi", "rect": { "anchoredPosition": [-250, 600], "sizeDelta": [200, 60] },
    "children": [ { "name": "Icon", "rect": { "sizeDelta": [48, 48] }, "components": [ { "type": "Image" } ] },
                  { "name": "Count", "rect": { "sizeDelta": [120, 48] },
                    "components": [ { "type": "Text", "text": "0", "fontSize": 30 } ] } ] } ] })";

// A pop-up with the usual parts: backdrop, title, panel, two buttons, close button.
std::string Popup(const std::string& name, int sibling) {
    // The name goes in twice, as the node's name and as its UIType, and the caller uses it a third
    // time for the file name. The "@Panel/..." paths follow the children's names, so renaming a
    // child means changing its path as well. Both "doubleBtn" and "bt" point at btnYes.
    return R"({ "name": ")" + name + R"(", "layer": 5,
  "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
  "components": [ { "type": "UIBaseAni_61", "UIType": ")" +
           name + R"(", "UILevelType": "Tip", "UIOutType": "Destroy", "SiblingIndex": )" +
           std::to_string(sibling) +
           R"(, "content": "@Panel", "title": "@Panel/Title", "mask": "@Mask", "doubleBtn": "@Panel/btnYes",
    "nothanksBtn": "@Panel/btnNo", "btn_Close": "@Panel/btnClose", "bt": "@Panel/btnYes" } ],
  "children": [
    { "name": "Mask", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      "components": [ { "type": "Image", "color": "#000000E6" } ] },
    { "name": "Panel", "rect": { "sizeDelta": [640, 720] }, "components": [ { "type": "Image" } ],
      "children": [
        { "name": "Title", "rect": { "anchoredPosition": [0, 300], "sizeDelta": [500, 100] },
          "components": [ { "type": "Text", "text": "Congratulations", "fontSize": 40 } ] },
        { "name": "btnYes", "rect": { "anchoredPosition": [0, -150], "sizeDelta": [300, 90] },
          "components": [ { "type": "Image" }, { "type": "Button", "onClick": "OnClick" } ],
          "children": [ { "name": "Text", "rect": { "sizeDelta": [300, 90] },
                          "components": [ { "type": "Text", "text": "Claim", "fontSize": 32 } ] } ] },
        { "name": "btnNo", "rect": { "anchoredPosition": [0, -260], "sizeDelta": [200, 60] },
          "components": [ { "type": "Image" }, { "type": "Button", "onClick": "OnClick" } ] },
        { "name": "btnClose", "rect": { "anchoredPosition": [280, 320], "sizeDelta": [64, 64] },
          "components": [ { "type": "Image" }, { "type": "Button", "onClick": "OnClick" } ] } ] } ] })";
}

// Builds a private content folder, points the engine at it and brings up the app's globals with
// five screens open. The process id in the folder's name keeps two benches running at once apart.
struct UiLoad {
    fs::path root = fs::temp_directory_path() / ("sd_uibench_" + std::to_string(getpid()));
    std::unique_ptr<engine::Engine> e;
    UIEffect_61* fx = nullptr;
    // Raised by the benchmark when a flight starts and lowered by that flight's callback, so at
    // most one flight is in the air.
    bool flying = false;

    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before anything reads it.
        std::ofstream(root / rel) << text;
    }

    UiLoad() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        // The benchmark function may be run several times in one process, each time with a new
        // UiLoad, but the component types need registering only once.
        static bool registered = false;
        if (!registered) {
            engine::RegisterCanvasComponents();
            engine::RegisterSoundComponents();
            RegisterUIComponents();
            engine::ComponentRegistry::Register<BenchTopBar>("BenchTopBar");
            registered = true;
        }
        // Clears what an earlier run under the same process id may have left; creating a link
        // where one already exists would throw.
        fs::remove_all(root);
        // The shipped content (sounds, fonts, the effect layer) beside the
        // bench's own screens.
        static const fs::path content = engine::Paths::ContentRoot();  // before it is pointed here
        // The static above keeps the first root seen. The content root is not put back afterwards,
        // so a second UiLoad asking again would get the scratch folder and link it to itself.
        fs::path shipped = content / "Resources";
        fs::create_directories(root / "Resources/UIPrefabs");
        for (const char* d : {"Audio", "shader", "Font"})
            fs::create_directory_symlink(shipped / d, root / "Resources" / d);
        fs::create_directory_symlink(content / "StreamingAssets", root / "StreamingAssets");
        Write("Resources/UIPrefabs/UIGameTop_61.json", kTopBar);
        Write("Resources/UIPrefabs/UIAgree_61.json", Popup("UIAgree_61", 1));
        Write("Resources/UIPrefabs/UISet_61.json", Popup("UISet_61", 2));
        Write("Resources/UIPrefabs/UIFiveStar_61.json", Popup("UIFiveStar_61", 3));
        // Written first, so a shipped screen of the same name is never written through.
        for (auto& entry : fs::directory_iterator(shipped / "UIPrefabs"))
            if (!fs::exists(root / "Resources/UIPrefabs" / entry.path().filename()))
                fs::create_symlink(entry.path(), root / "Resources/UIPrefabs" / entry.path().filename());
        engine::Paths::SetContentRoot(root);
        // Drops whatever was loaded under the former root, so that the screens come from the
        // folder just built.
        engine::Resources::ClearCache();
        engine::Screen::Set(852, 1386);

        // The engine comes before its modules and before the first GameObject, which is made for
        // the audio manager a few lines down.
        e = std::make_unique<engine::Engine>();
        engine::AudioModule::Ensure();
        engine::CanvasModule::Ensure();
        // Fresh data for each load, so the diamonds counted at the end come from this run's
        // flights alone.
        App_61::gameData = std::make_shared<GameData>();
        App_61::GameManager = std::make_shared<GameManagerZL_61>();
        App_61::AudioManage_61 = std::make_shared<AudioManage_61>(engine::GameObject::Create("SceneRoot"));
        auto tmpl = engine::Template::FromText(kRoot, "bench UIRoot");
        UIManager* ui = tmpl->Instantiate()->GetComponent<UIManager>();

        for (EUITYPE id : {EUITYPE::UIEffect_61, EUITYPE::UIGameTop_61, EUITYPE::UIAgree_61,
                           EUITYPE::UISet_61, EUITYPE::UIFiveStar_61})
            ui->OpenUI(id);
        // A borrowed pointer: the screen belongs to the scene and must not be used once ClearScene
        // has run.
        fx = ui->GetCom<UIEffect_61>(EUITYPE::UIEffect_61);
        // 240 frames of 1/60 s are 4 seconds of game time, spent before the timed loop starts.
        e->Run(240, 1 / 60.f);  // every open animation over; the buttons breathe
    }
    ~UiLoad() {
        // Teardown runs against the order of building: the scene goes while the engine and the
        // app's globals still exist, then the globals, then the engine. The files go last, and
        // remove_all deletes the links themselves, not the shipped content behind them.
        e->ClearScene();
        App_61::Reset();
        e.reset();
        engine::Resources::ClearCache();
        fs::remove_all(root);
    }
};

void BM_UiFrameWithDiamondFlight(benchmark::State& state) {
    UiLoad load;
    for (auto _ : state) {
        // A new flight starts on the first frame after the last one ended, so the cost of
        // launching is part of the average. The flag is raised before the call, so a callback that
        // fired at once would still leave it lowered. The lambda holds a reference to load, which
        // outlives the loop.
        if (!load.flying) {
            load.flying = true;
            load.fx->AddZuanShiEffect({0, -300, 0}, 10, [&load] { load.flying = false; });
        }
        load.e->Tick(1 / 60.f);
    }
    // Each flight is worth 10, so a balance of 30 reads as 3 flights. It has to be read here,
    // because the destructor of load resets App_61.
    state.counters["flights"] = static_cast<double>(App_61::gameData->zuanShi / 10);
}
BENCHMARK(BM_UiFrameWithDiamondFlight)->Unit(benchmark::kMicrosecond)->MinTime(0.3);

}  // namespace
