#pragma once
// A screen-sized overlay canvas at the design resolution and helpers to make
// UI objects and tap them.

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasModule.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"

namespace canvastest {

using namespace engine;

inline RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 size, Vector2 pos = {}) {
    GameObject* g = GameObject::Create<RectTransform>(name, parent);
    auto* rt = g->transformAs<RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return rt;
}

inline Canvas* MakeCanvas(const std::string& name = "Canvas") {
    GameObject* g = GameObject::Create<RectTransform>(name);
    auto* c = g->AddComponent<Canvas>();
    g->AddComponent<CanvasScaler>();
    CanvasModule::Ensure().UpdateCanvases();
    return c;
}

// A press and release at one point, one frame each.
inline void Tap(Engine& e, Vector2 p) {
    Input::FeedPointer(true, p);
    e.Tick(1 / 60.f);
    Input::FeedPointer(false, p);
    e.Tick(1 / 60.f);
}

}  // namespace canvastest
