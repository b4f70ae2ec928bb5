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

// Layer roots fill the canvas; the canvas follows the UI camera.
constexpr const char* kRigUi = R"({
  "name": "UIRoot", "layer": 5,
  "rect": { "sizeDelta": [720, 1280] },
  "components": [
    { "type": "Canvas" },
    { "type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [720, 1280],
      "matchWidthOrHeight": 0 },
    { "type": "UIRoot" }, { "type": "UIManager", "UIRoot": "@" } ],
  "children": [
    { "name": "UICamera", "components": [ { "type": "Camera", "orthographic": true, "orthographicSize": 6.4,
                                            "depth": 1, "clearColor": false } ] },
    { "name": "HideRoot", "active": false, "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
    { "name": "MainRoot", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
    { "name": "MiddleRoot", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
    { "name": "TipRoot", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
    { "name": "PopRoot", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } } ] })";

constexpr const char* kRigCamera = R"({
  "name": "Main Camera", "tag": "MainCamera",
  "transform": { "position": [0, 22, -5], "rotation": [62, 0, 0] },
  "components": [ { "type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.3, "farClipPlane": 200, "depth": -1 } ] })";

}  // namespace

bool LevelRig::Build(int totalLevelCount, int xunHuan) {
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

    root = GameObject::Create("GameplayRig");
    auto ui = Template::FromText(kRigUi, "LevelRig UI");
    auto cam = Template::FromText(kRigCamera, "LevelRig camera");
    if (!ui || !cam || !ui->Instantiate(root->transform()) || !cam->Instantiate(root->transform())) {
        Log::Error("LevelRig: the rig's UI root or camera could not be built");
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
    if (auto* canvasModule = CanvasModule::Find()) canvasModule->OnLateUpdate();
    Vector2 a, b;
    const float y = ScreenHeight * 0.5f;
    if (!uiRect || !TransformUtility::ScreenPointToLocalPointInRectangle(uiRect, {0, y}, a) ||
        !TransformUtility::ScreenPointToLocalPointInRectangle(uiRect, {float(ScreenWidth), y}, b) ||
        a.x == b.x) {
        Log::Error("LevelRig: screen points do not reach the UI root");
        return false;
    }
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

void LevelRig::Release(float uiX) {
    Input::FeedPointer(false, PixelFor(uiX));
}

bool LevelRig::ReadSceneSettings(int& totalLevelCount, int& xunHuan, std::string& error) {
    auto path = Paths::ContentRoot() / "Scenes" / "Main.json";
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path.string();
        return false;
    }
    nlohmann::json scene = nlohmann::json::parse(in, nullptr, false, true);
    if (scene.is_discarded()) {
        error = path.string() + " is not valid JSON";
        return false;
    }
    // Depth-first through the scene's nodes for the level manager's settings.
    std::vector<const nlohmann::json*> todo{&scene};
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
                        auto v = comp.find(name);
                        *out = 0;
                        if (v == comp.end()) continue;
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
    error = path.string() + " has no MainManager";
    return false;
}
