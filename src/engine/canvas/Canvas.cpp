/*
 * Keeps enabled canvases in a shared list, fits screen-space roots to the screen and works out the
 * draw order. Whether a canvas is a root is found from its ancestors at each call rather than
 * stored, and sizing, sorting and the event camera build on that. UpdateRootTransform reads
 * Screen, scaleFactor and the camera, so it has to run again after one of these changes.
 * SortedForDrawing writes the order that renderOrder returns.
 */
#include "engine/canvas/Canvas.h"

#include <algorithm>

#include "engine/canvas/Camera.h"
#include "engine/canvas/CanvasModule.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstanceList.h"
#include "engine/resources/TemplateContext.h"

namespace engine {

namespace {
using Canvases = InstanceList<Canvas>;
// Counts canvases as they are constructed, the first getting 1; the draw order uses it to settle
// ties.
long gSerial = 0;
}  // namespace

Canvas::Canvas() : serial(++gSerial) {}
Canvas::~Canvas() {
    Canvases::Remove(this);
}

void Canvas::OnEnable() {
    CanvasModule::Ensure();
    Canvases::AddOnce(this);
}
void Canvas::OnDisable() {
    Canvases::Remove(this);
}

const std::vector<Canvas*>& Canvas::All() {
    return Canvases::All();
}

RectTransform* Canvas::rectTransform() const {
    return gameObject ? gameObject->transformAs<RectTransform>() : nullptr;
}

// An ancestor canvas that is disabled or inactive does not count, so a nested canvas acts as a
// root while the canvases above it are off.
bool Canvas::isRootCanvas() const {
    for (GameObject* g = gameObject ? gameObject->Parent() : nullptr; g; g = g->Parent())
        if (Canvas* c = g->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (GameObject* g = gameObject ? gameObject->Parent() : nullptr; g; g = g->Parent())
        if (Canvas* c = g->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
    return root;
}

Canvas* Canvas::SortingCanvas() {
    if (overrideSorting || isRootCanvas()) return this;
    // The nearest enabled canvas above answers for itself in turn, so the climb ends at an
    // overriding canvas or at the root.
    for (GameObject* g = gameObject->Parent(); g; g = g->Parent())
        if (Canvas* c = g->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return c->SortingCanvas();
    return this;
}

// The root's mode and camera decide, not those of a nested canvas. A world-space root without a
// camera falls back to the main one, while camera mode returns null.
Camera* Canvas::EventCamera() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    Camera* cam = root->worldCamera.Get();
    if (root->renderMode == RenderMode::ScreenSpaceCamera) return cam;
    return cam ? cam : Camera::main();
}

void Canvas::UpdateRootTransform() {
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float sf = scaleFactor > 0 ? scaleFactor : 1;
    float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = {w / sf, h / sf};
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
    Vector3 worldPos{w / 2, h / 2, 0};
    Quaternion worldRot;
    float worldScale = sf;
    if (cam) {
        Transform* ct = cam->transform();
        worldRot = ct->rotation();
        worldPos = ct->position() + ct->forward() * planeDistance;
        float viewHeight = cam->orthographic ? 2 * cam->orthographicSize
                                             : 2 * planeDistance * std::tan(cam->fieldOfView * kDeg2Rad / 2);
        // The canvas height h / sf times this scale has to equal viewHeight. With orthographicSize
        // 5, h = 1000 and sf = 2 it is 10 / 1000 * 2 = 0.02, and the canvas height of 500 spans 10
        // units.
        worldScale = viewHeight / h * sf;
        // The camera's viewport may be a part of the screen.
        worldScale /= cam->rect.height > 0 ? cam->rect.height : 1;
    }
    rt->SetRotation(worldRot);
    Transform* p = rt->parent();
    Vector3 ps = p ? p->lossyScale() : Vector3::One();
    // Divides out the parent's scale so that the world scale comes out as worldScale; an axis
    // where the parent's scale is zero skips the division.
    rt->localScale = {ps.x != 0 ? worldScale / ps.x : worldScale, ps.y != 0 ? worldScale / ps.y : worldScale,
                      ps.z != 0 ? worldScale / ps.z : worldScale};
    rt->SetPosition(worldPos);
}

std::vector<Canvas*> Canvas::SortedForDrawing() {
    std::vector<Canvas*> out;
    for (Canvas* c : Canvases::All())
        if (c->isActiveAndEnabled() && c->SortingCanvas() == c) out.push_back(c);
    // Tuples compare from left to right, so a later field matters only on a tie. Layer and camera
    // depth come from the root, sortingOrder from the canvas itself. A camera-mode root without a
    // camera counts as overlay.
    auto key = [](Canvas* c) {
        Canvas* root = c->rootCanvas();
        bool overlay = root->renderMode == RenderMode::ScreenSpaceOverlay ||
                       (root->renderMode == RenderMode::ScreenSpaceCamera && !root->worldCamera);
        Camera* cam = root->EventCamera();
        return std::make_tuple(overlay ? 1 : 0, cam ? cam->depth : 0.0f, c->sortingOrder, root->serial,
                               c->serial);
    };
    std::stable_sort(out.begin(), out.end(), [&](Canvas* a, Canvas* b) { return key(a) < key(b); });
    for (size_t i = 0; i < out.size(); ++i) out[i]->order = static_cast<int>(i);
    return out;
}

void Canvas::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    std::string mode = ctx.String(f, "renderMode", "");
    if (mode == "ScreenSpaceOverlay" || mode == "Overlay")
        renderMode = RenderMode::ScreenSpaceOverlay;
    else if (mode == "ScreenSpaceCamera" || mode == "Camera")
        renderMode = RenderMode::ScreenSpaceCamera;
    else if (mode == "WorldSpace")
        renderMode = RenderMode::WorldSpace;
    else if (!mode.empty())
        ctx.Error("renderMode", "unknown render mode \"" + mode + "\"");
    // Without this check a template that omits the field would overwrite a camera set earlier.
    if (f.contains("worldCamera")) worldCamera = ctx.ResolveComponent<Camera>(f, "worldCamera");
    planeDistance = ctx.Float(f, "planeDistance", planeDistance);
    sortingOrder = ctx.Int(f, "sortingOrder", sortingOrder);
    overrideSorting = ctx.Bool(f, "overrideSorting", overrideSorting);
}

}  // namespace engine
