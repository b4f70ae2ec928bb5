/*
 * Builds a small playable scene out of the game's own scene file and turns finger positions in
 * UI-root units into pointer input. Build registers the component types, trims the scene's nodes
 * to what can be created, instantiates them with a level manager, and measures the pixel mapping.
 * PixelFor, and through it Press and Release, depend on that mapping, so a successful Build has to
 * come first. ReadSceneSettings stands apart: it reads from the same file the two numbers that
 * Build takes as arguments.
 */
#include "gameplay/LevelRig.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "assets/AssetManager.h"
#include "engine/canvas/CanvasComponents.h"
#include "engine/canvas/CanvasModule.h"
#include "engine/canvas/Screen.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/sound/AudioModule.h"
#include "engine/sound/SoundComponents.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/MainManager.h"
#include "gameplay/TransformUtility.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

using namespace engine;

namespace {

// The scene's own nodes, so the rig converts the finger exactly as the game
// does: its UI root (canvas scaler, layer roots, UI camera) and main camera.
nlohmann::json ReadScene(std::string& error) {
    auto path = Paths::ContentRoot() / "Scenes" / "Main.json";
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path.string();
        return {};
    }
    // Exceptions are off and comments in the file are allowed. Bad text therefore gives a
    // discarded value, and callers get a null document that fails their is_object test.
    nlohmann::json scene = nlohmann::json::parse(in, nullptr, false, true);
    if (scene.is_discarded()) {
        error = path.string() + " is not valid JSON";
        return {};
    }
    return scene;
}

// Looks at direct children only. The result points into `scene`, so it is valid only while that
// document lives unchanged. A name that is not a string simply compares unequal.
const nlohmann::json* SceneChild(const nlohmann::json& scene, const std::string& name) {
    if (auto ch = scene.find("children"); ch != scene.end() && ch->is_array())
        for (auto& k : *ch)
            if (k.is_object() && k.value("name", nlohmann::json()) == name) return &k;
    return nullptr;
}

// Keeps the components this program knows (a screen fit or debug script of
// the scene may belong to a module the rig does not load) and leaves out the
// screens the scene places from templates.
void KeepKnownComponents(nlohmann::json& node) {
    // Compares against the registry, so component types must be registered before this runs;
    // otherwise their entries would be dropped.
    if (auto c = node.find("components"); c != node.end() && c->is_array()) {
        nlohmann::json kept = nlohmann::json::array();
        for (auto& comp : *c)
            if (auto t = comp.is_object() ? comp.find("type") : comp.end();
                t != comp.end() && t->is_string() && ComponentRegistry::Has(t->get<std::string>()))
                kept.push_back(comp);
        *c = std::move(kept);
    }
    if (auto ch = node.find("children"); ch != node.end() && ch->is_array()) {
        // The scene's own screens (a debug panel) are no part of the rig.
        nlohmann::json kept = nlohmann::json::array();
        for (auto& k : *ch)
            if (k.is_object() && !k.contains("template")) {
                // Trimmed first and moved afterwards, since the move empties `k`. A child left out
                // takes its whole subtree with it.
                KeepKnownComponents(k);
                kept.push_back(std::move(k));
            }
        *ch = std::move(kept);
    }
}

}  // namespace

bool LevelRig::Build(int totalLevelCount, int xunHuan) {
    // Static, so that a second rig in the same process does not register the types again.
    static bool registered = false;
    if (!registered) {
        RegisterCanvasComponents();
        RegisterSceneComponents();
        RegisterSoundComponents();
        RegisterUIComponents();
        RegisterGameplayComponents();
        registered = true;
    }
    Screen::Set(ScreenWidth, ScreenHeight);
    TweenManager::Get();
    PhysicsWorld::Get();
    CanvasModule::Ensure();
    AudioModule::Ensure();

    std::string error;
    nlohmann::json scene = ReadScene(error);
    const nlohmann::json* uiNode = scene.is_object() ? SceneChild(scene, "UIRoot") : nullptr;
    const nlohmann::json* camNode = scene.is_object() ? SceneChild(scene, "Main Camera") : nullptr;
    if (!uiNode || !camNode) {
        Log::Error("LevelRig: the scene has no UIRoot and Main Camera" + (error.empty() ? "" : ": " + error));
        return false;
    }
    // Under a root of their own, so the scene's "@UIRoot" references resolve. The
    // ground under every level comes along: the UI root's screen fit names it.
    nlohmann::json rigDoc = {{"name", "GameplayRig"},
                             {"children", nlohmann::json::array({*camNode, *uiNode})}};
    if (const nlohmann::json* bgNode = SceneChild(scene, "BottomBg")) rigDoc["children"].push_back(*bgNode);
    KeepKnownComponents(rigDoc);
    auto tpl = Template::FromText(rigDoc.dump(), "LevelRig scene nodes");
    root = tpl ? tpl->Instantiate() : nullptr;
    if (!root) {
        Log::Error("LevelRig: the scene's UI root or camera could not be built");
        return false;
    }
    GameObject::Create("AssetManager", root->transform())->AddComponent<AssetManager>();
    GameObject* mm = GameObject::Create("MainManager");
    manager = mm->AddComponent<MainManager>();
    manager->totalLevelCount = totalLevelCount;
    manager->xunHuan = xunHuan;

    // Pixel <-> UI-root x is linear; two probes give it.
    TransformUtility::UGUICamera = UIManager::Instance() ? UIManager::Instance()->UICamera() : nullptr;
    RectTransform* uiRect = UIManager::Instance() && UIManager::Instance()->UIRoot
                                ? UIManager::Instance()->UIRoot->gameObject->transformAs<RectTransform>()
                                : nullptr;
    // Build runs no frame, so the canvas module's late update is called by hand before the probes
    // read the UI root.
    if (auto* canvasModule = CanvasModule::Find()) canvasModule->OnLateUpdate();
    Vector2 a, b;
    const float y = ScreenHeight * 0.5f;
    // The probes are the left and right screen edges at mid height. Equal results would make the
    // division below one by zero, so they count as failure.
    if (!uiRect || !TransformUtility::ScreenPointToLocalPointInRectangle(uiRect, {0, y}, a) ||
        !TransformUtility::ScreenPointToLocalPointInRectangle(uiRect, {float(ScreenWidth), y}, b) ||
        a.x == b.x) {
        Log::Error("LevelRig: screen points do not reach the UI root");
        return false;
    }
    // For a screen 1080 pixels wide whose edges land at -270 and 270, this gives 2 pixels per unit
    // and a zero at pixel 540; UI x 100 is then pixel 740.
    pixelsPerUnit = ScreenWidth / (b.x - a.x);
    pixelAtZero = -a.x * pixelsPerUnit;
    return true;
}

Vector2 LevelRig::PixelFor(float uiX) const {
    return {pixelAtZero + uiX * pixelsPerUnit, ScreenHeight * 0.5f};
}

void LevelRig::Press(float uiX) {
    Input::FeedPointer(true, PixelFor(uiX));
}

// The lift carries a position as well, so passing the x of the last Press lets the finger go up
// where it was held.
void LevelRig::Release(float uiX) {
    Input::FeedPointer(false, PixelFor(uiX));
}

bool LevelRig::ReadSceneSettings(int& totalLevelCount, int& xunHuan, std::string& error) {
    nlohmann::json scene = ReadScene(error);
    if (!scene.is_object()) return false;
    const auto path = Paths::ContentRoot() / "Scenes" / "Main.json";
    // Depth-first through the scene's nodes for the level manager's settings.
    std::vector<const nlohmann::json*> todo{&scene};
    // An explicit stack takes the place of recursion. The first MainManager met ends the search,
    // whether its values are good or not.
    while (!todo.empty()) {
        const nlohmann::json* n = todo.back();
        todo.pop_back();
        if (!n->is_object()) continue;
        if (auto c = n->find("components"); c != n->end() && c->is_array())
            for (auto& comp : *c)
                if (comp.is_object() && comp.value("type", nlohmann::json()) == "MainManager") {
                    // Read by hand: the library's value() throws on a member of another type.
                    for (auto [name, out] :
                         {std::pair{"totalLevelCount", &totalLevelCount}, {"xunHuan", &xunHuan}}) {
                        // A missing member is no error and leaves 0 in its output.
                        auto v = comp.find(name);
                        *out = 0;
                        if (v == comp.end()) continue;
                        // The range is checked as long long before the value is narrowed to int.
                        // So -1, 2.5 and the string "12" are refused, while 0 and 1000000 pass.
                        if (!v->is_number_integer() || v->get<long long>() < 0 ||
                            v->get<long long>() > 1000000) {
                            error = path.string() + ": MainManager." + name +
                                    " must be a whole number from 0 to 1000000, not " +
                                    v->dump().substr(0, 40);
                            return false;
                        }
                        *out = v->get<int>();
                    }
                    return true;
                }
        if (auto ch = n->find("children"); ch != n->end() && ch->is_array())
            for (auto& k : *ch) todo.push_back(&k);
    }
    // Reached when no node has the component; both outputs then still hold what the caller put in
    // them.
    error = path.string() + " has no MainManager";
    return false;
}
