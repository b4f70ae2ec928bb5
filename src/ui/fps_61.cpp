#include "ui/fps_61.h"

#include <cstdio>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Screen.h"
#include "engine/core/Time.h"
#include "engine/resources/TemplateContext.h"
#include "ui/UILabel.h"

std::string fps_61::DisplayText() const {
    // One decimal: the float's full text ("60.00003") is wider than the
    // 200-pixel rectangle and wraps onto a second line.
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.1f", static_cast<double>(m_FPS));
    return std::string("FPS: ") + rate;
}

void fps_61::Start() {
    // A root object of its own: a canvas under the UI root would take the
    // UI's scaling and draw in design units instead of pixels.
    engine::GameObject* root = engine::GameObject::Create<engine::RectTransform>("fps_61 overlay");
    root->layer = gameObject->layer;
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 1;
    engine::GameObject* g = engine::GameObject::Create<engine::RectTransform>("Text", root->transform());
    g->layer = root->layer;
    auto* text = g->AddComponent<engine::Text>();
    text->fontSize = static_cast<int>(kFontSize);
    text->color = engine::Color(1, 0.5f, 0, 1);
    text->alignment = engine::TextAnchor::UpperLeft;
    text->raycastTarget = false;
    overlay = root;
    label = text;
    root->SetActive(isActiveAndEnabled());
    Place();
    Show();
}

void fps_61::Update() {
    ++m_FrameCount;
    timePassed += engine::Time::deltaTime();
    if (timePassed > fpsMeasuringDelta) {
        m_FPS = static_cast<float>(m_FrameCount) / timePassed;
        timePassed = 0;
        m_FrameCount = 0;
        Show();
    }
    Place();  // the window may have changed size
}

void fps_61::Place() {
    engine::Text* text = label.Get();
    if (!text) return;
    auto* rt = text->gameObject->transformAs<engine::RectTransform>();
    if (!rt) return;
    rt->anchorMin = rt->anchorMax = {0, 1};  // from the top-left corner, y downwards
    rt->pivot = {0, 1};
    rt->sizeDelta = {kWidth, kHeight};
    rt->SetAnchoredPosition({static_cast<float>(engine::Screen::width) / 2 - kLeftOfCentre, -kY});
}

void fps_61::Show() {
    UILabel::Set(label.Get(), DisplayText());
}

void fps_61::OnEnable() {
    if (engine::GameObject* g = overlay.Get()) g->SetActive(true);
}

void fps_61::OnDisable() {
    if (engine::GameObject* g = overlay.Get()) g->SetActive(false);
}

void fps_61::OnDestroy() {
    if (engine::GameObject* g = overlay.Get()) engine::Object::Destroy(g);
}

void fps_61::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    fpsMeasuringDelta = ctx.Float(fields, "fpsMeasuringDelta", fpsMeasuringDelta);
}
