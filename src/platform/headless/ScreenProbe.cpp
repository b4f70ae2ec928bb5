/*
 * Finds active game objects by the end of their hierarchy path, and turns objects or UI x
 * positions into screen pixels. FindActive searches the current engine's roots, and its result can
 * go straight to CentrePixel, which accepts null. AimPixel needs no object and measures against
 * the UI root instead.
 */
#include "platform/headless/ScreenProbe.h"

#include <sstream>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/canvas/Screen.h"
#include "engine/core/Engine.h"
#include "gameplay/TransformUtility.h"
#include "ui/UIManager.h"

namespace ScreenProbe {

namespace {

// Empty parts are dropped, so "/A//B/" gives A and B.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream in(path);
    for (std::string part; std::getline(in, part, '/');)
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// Compares from the last name upwards, so "Panel/Button" matches Root/Panel/Button but not
// Panel/Row/Button.
bool EndsWithPath(const engine::GameObject* go, const std::vector<std::string>& parts) {
    for (size_t i = parts.size(); i-- > 0; go = go->Parent())
        if (!go || go->name != parts[i]) return false;
    return true;
}

// A parent is tested before its children, and an inactive object ends the search of its whole
// branch.
engine::GameObject* FindActiveBelow(engine::GameObject* go, const std::vector<std::string>& parts) {
    if (!go->activeInHierarchy()) return nullptr;
    if (EndsWithPath(go, parts)) return go;
    for (auto& c : go->Children())
        if (auto* hit = FindActiveBelow(c.get(), parts)) return hit;
    return nullptr;
}

}  // namespace

engine::GameObject* FindActive(const std::string& path) {
    auto parts = SplitPath(path);
    // Without this test an empty path would match the first active object.
    if (parts.empty() || !engine::Engine::Current()) return nullptr;
    for (auto& r : engine::Engine::Current()->Roots())
        if (auto* hit = FindActiveBelow(r.get(), parts)) return hit;
    return nullptr;
}

std::optional<engine::Vector2> CentrePixel(const engine::GameObject* go) {
    auto* rect = go ? go->transformAs<engine::RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    engine::Vector3 c[4];
    rect->GetWorldCorners(c);
    auto* canvas = go->GetComponentInParent<engine::Canvas>();
    const engine::Camera* camera = canvas && canvas->renderMode != engine::RenderMode::ScreenSpaceOverlay
                                       ? canvas->worldCamera.Get()
                                       : nullptr;
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre.
    return engine::RectTransformUtility::WorldToScreenPoint(camera, (c[0] + c[2]) * 0.5f);
}

engine::Vector2 AimPixel(float uiX) {
    // The UI-root x of the screen's left and right edges at mid-height fix the mapping.
    UIManager* ui = UIManager::Instance();
    auto* root = ui && ui->UIRoot ? ui->UIRoot->gameObject->transformAs<engine::RectTransform>() : nullptr;
    const float y = engine::Screen::height * 0.5f;
    const float w = static_cast<float>(engine::Screen::width);
    engine::Vector2 a, b, at{w * 0.5f, y};
    // Edges at -500 and 500 on a 1000 pixel screen put UI x 250 at pixel 750. Equal edges would
    // divide by zero, so the screen centre is kept then, as it is without a UI root.
    if (root && TransformUtility::ScreenPointToLocalPointInRectangle(root, {0, y}, a) &&
        TransformUtility::ScreenPointToLocalPointInRectangle(root, {w, y}, b) && a.x != b.x)
        at.x = (uiX - a.x) / (b.x - a.x) * w;
    return at;
}

}  // namespace ScreenProbe
