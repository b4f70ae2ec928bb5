#include "platform/web/WebProbe.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/App_61.h"
#include "app/GameManagerZL_61.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/canvas/Screen.h"
#include "engine/core/Engine.h"
#include "gameplay/GameState.h"
#include "gameplay/MainManager.h"
#include "gameplay/TransformUtility.h"
#include "platform/web/WebAudioBackend.h"
#include "platform/web/WebDataFolder.h"
#include "ui/UIManager.h"

namespace {

// clang-format off
EM_JS(void, sd_probe_status, (const char* status), { Module.sdStatus = UTF8ToString(status); });
// clang-format on

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream in(path);
    for (std::string part; std::getline(in, part, '/');)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

bool EndsWithPath(const engine::GameObject* go, const std::vector<std::string>& parts) {
    for (size_t i = parts.size(); i-- > 0; go = go->Parent())
        if (!go || go->name != parts[i]) return false;
    return true;
}

engine::GameObject* FindActive(engine::GameObject* go, const std::vector<std::string>& parts) {
    if (!go->activeInHierarchy()) return nullptr;
    if (EndsWithPath(go, parts)) return go;
    for (auto& c : go->Children())
        if (auto* hit = FindActive(c.get(), parts)) return hit;
    return nullptr;
}

engine::GameObject* Find(const std::string& path) {
    auto parts = SplitPath(path);
    if (parts.empty() || !engine::Engine::Current()) return nullptr;
    for (auto& r : engine::Engine::Current()->Roots())
        if (auto* hit = FindActive(r.get(), parts)) return hit;
    return nullptr;
}

// Game pixels (origin bottom-left) -> CSS pixels of the canvas (origin top-left).
nlohmann::json ToCss(engine::Vector2 px) {
    double cw = 1, ch = 1;
    emscripten_get_element_css_size("#canvas", &cw, &ch);
    const double w = std::max(engine::Screen::width, 1), h = std::max(engine::Screen::height, 1);
    return {{"x", px.x * cw / w}, {"y", (h - px.y) * ch / h}};
}

// The text stays valid until the next answer (the page copies it at once).
const char* Answer(const nlohmann::json& j) {
    static std::string text;
    text = j.dump();
    return text.c_str();
}

nlohmann::json CentreOf(engine::GameObject* go) {
    auto* rect = go ? go->transformAs<engine::RectTransform>() : nullptr;
    if (!rect) return nullptr;
    engine::Vector3 c[4];
    rect->GetWorldCorners(c);
    auto* canvas = go->GetComponentInParent<engine::Canvas>();
    const engine::Camera* camera = canvas && canvas->renderMode != engine::RenderMode::ScreenSpaceOverlay
                                       ? canvas->worldCamera.Get()
                                       : nullptr;
    return ToCss(engine::RectTransformUtility::WorldToScreenPoint(camera, (c[0] + c[2]) * 0.5f));
}

}  // namespace

namespace WebProbe {

void Started() {
    sd_probe_status("running");
}
void Failed() {
    sd_probe_status("failed");
}
void ReplayFinished() {
    sd_probe_status("replayed");
}

bool LevelStands() {
    MainManager* mm = MainManager::Instance();
    return MainManager::GameState == GameState::Start && mm && mm->_currentLevelObj.Get();
}

engine::Vector2 AimPixel(float uiX) {
    // The UI-root x of the screen's left and right edges at mid-height fix the mapping.
    UIManager* ui = UIManager::Instance();
    auto* root = ui && ui->UIRoot ? ui->UIRoot->gameObject->transformAs<engine::RectTransform>() : nullptr;
    const float y = engine::Screen::height * 0.5f;
    const float w = static_cast<float>(engine::Screen::width);
    engine::Vector2 a, b, at{w * 0.5f, y};
    if (root && TransformUtility::ScreenPointToLocalPointInRectangle(root, {0, y}, a) &&
        TransformUtility::ScreenPointToLocalPointInRectangle(root, {w, y}, b) && a.x != b.x)
        at.x = (uiX - a.x) / (b.x - a.x) * w;
    return at;
}

}  // namespace WebProbe

// [SECTION] exported to the page

extern "C" EMSCRIPTEN_KEEPALIVE const char* WebProbeState() {
    nlohmann::json j;
    j["state"] = GameStateName(MainManager::GameState);
    j["levelStands"] = WebProbe::LevelStands();
    if (App_61::gameData) {
        j["level"] = App_61::gameData->level;
        j["zuanShi"] = App_61::gameData->zuanShi;
        j["hasAgree"] = App_61::gameData->hasAgree;
    }
    // Buttons drop clicks while either lock is on (an animation runs, or the
    // short lock after a click): a player's tap then does nothing.
    j["locked"] =
        App_61::GameManager && (App_61::GameManager->interval() > 0 || App_61::GameManager->isPlayAnction());
    nlohmann::json screens = nlohmann::json::array();
    if (UIManager* ui = UIManager::Instance())
        for (auto level : {EUILEVELTYPE::Main, EUILEVELTYPE::Middle, EUILEVELTYPE::Tip, EUILEVELTYPE::Pop})
            for (UIBase* s : ui->VisibleList(level)) screens.push_back(s->gameObject->name);
    j["screens"] = screens;
    j["screen"] = {engine::Screen::width, engine::Screen::height};
    j["writes"] = WebDataFolder::WritesDone();
    j["writing"] = WebDataFolder::Writing();
    j["voices"] = WebAudioBackend::LiveVoices();
    return Answer(j);
}

// The centre of the active object at `path` (a path suffix such as
// "UIDiamond_61/Panel/btnClaim"), or null.
extern "C" EMSCRIPTEN_KEEPALIVE const char* WebProbeFind(const char* path) {
    return Answer(CentreOf(Find(path ? path : "")));
}

// The control the guide lifted under its content (the one it asks to press), or null.
extern "C" EMSCRIPTEN_KEEPALIVE const char* WebProbeGuideTarget() {
    engine::GameObject* content = Find("UIGuide_61/Content");
    if (!content || content->Children().empty()) return Answer(nullptr);
    return Answer(CentreOf(content->Children().front().get()));
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* WebProbeAim(float uiX) {
    return Answer(ToCss(WebProbe::AimPixel(uiX)));
}
