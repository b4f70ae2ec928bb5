#include "platform/web/WebProbe.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "app/App_61.h"
#include "app/GameManagerZL_61.h"
#include "engine/canvas/Screen.h"
#include "engine/core/GameObject.h"
#include "gameplay/GameState.h"
#include "gameplay/MainManager.h"
#include "platform/headless/ScreenProbe.h"
#include "platform/web/WebAudioBackend.h"
#include "platform/web/WebDataFolder.h"
#include "ui/UIManager.h"

namespace {

// clang-format off
EM_JS(void, sd_probe_status, (const char* status), { Module.sdStatus = UTF8ToString(status); });
// clang-format on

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

nlohmann::json CentreOf(const engine::GameObject* go) {
    auto at = ScreenProbe::CentrePixel(go);
    return at ? ToCss(*at) : nullptr;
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
    return Answer(CentreOf(ScreenProbe::FindActive(path ? path : "")));
}

// The control the guide lifted under its content (the one it asks to press), or null.
extern "C" EMSCRIPTEN_KEEPALIVE const char* WebProbeGuideTarget() {
    engine::GameObject* content = ScreenProbe::FindActive("UIGuide_61/Content");
    if (!content || content->Children().empty()) return Answer(nullptr);
    return Answer(CentreOf(content->Children().front().get()));
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* WebProbeAim(float uiX) {
    return Answer(ToCss(ScreenProbe::AimPixel(uiX)));
}
