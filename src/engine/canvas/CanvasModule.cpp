/*
 * Places canvases, gathers their draws and finds what lies under a screen point. UpdateCanvases
 * scales and places each active root canvas before laying out its subtree. CollectDraws and
 * RaycastAll then share one recursive Walk over the canvases in drawing order: the first passes a
 * draw list, the second a candidate list that it reads backwards so the top-most graphic comes
 * first. Group and clip state travels down the recursion by value, so a branch cannot affect its
 * siblings.
 */
#include "engine/canvas/CanvasModule.h"

#include <algorithm>

#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/GlyphAtlas.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/canvas/Screen.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
// Rectangles that do not meet give zero width or height instead of a negative size. For x spans 0
// to 100 and 80 to 180 the result starts at 80 and is 20 wide; for 0 to 10 and 20 to 30 it starts
// at 20 with width 0.
Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Axis-aligned box around the four projected corners, so a rotated mask clips to its bounding box
// and not to its exact outline.
Rect ScreenBounds(RectTransform* rt, const Camera* cam) {
    Vector3 c[4];
    rt->GetWorldCorners(c);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& w : c) {
        Vector2 s = RectTransformUtility::WorldToScreenPoint(cam, w);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Enabled(const Behaviour* b) {
    return b && b->enabled() && !b->IsDestroying();
}
}  // namespace

CanvasModule::~CanvasModule() {
    // Undoes the AddSource made in Ensure, so the render module does not keep a pointer to a
    // destroyed source. The engine or the render module may already be gone at this point.
    if (Engine* e = Engine::Current())
        if (auto* r = e->GetModule<RenderModule>()) r->RemoveSource(this);
}

CanvasModule& CanvasModule::Ensure() {
    Engine& e = Engine::Get();
    if (auto* m = e.GetModule<CanvasModule>()) return *m;
    // The render module has to exist before this module can be registered with it as a draw
    // source. Later calls return early above, so the source is added once per module.
    RenderModule& render = RenderModule::Ensure();
    auto* m = e.AddModule<CanvasModule>();
    render.AddSource(m);
    if (!e.GetModule<EventSystem>()) e.AddModule<EventSystem>();
    return *m;
}

CanvasModule* CanvasModule::Find() {
    Engine* e = Engine::Current();
    return e ? e->GetModule<CanvasModule>() : nullptr;
}

// Parents run before their children, so a child's controller works with the size its parent has
// just assigned. An inactive object ends the descent for its whole subtree.
void CanvasModule::Layout(GameObject* g) {
    if (!g->activeSelf()) return;
    for (auto& c : g->Components()) {
        auto* l = c->As<ILayoutController>();
        if (!l || c->IsDestroying()) continue;
        if (auto* b = c->As<Behaviour>(); b && !b->enabled()) continue;
        l->ApplyLayout();
    }
    // The size is read again on each turn, so children appended during the pass are laid out too.
    for (size_t i = 0; i < g->Children().size(); ++i) Layout(g->Children()[i].get());
}

void CanvasModule::UpdateCanvases() {
    if (auto* r = Engine::Get().GetModule<RenderModule>()) {
        r->width = Screen::width;
        r->height = Screen::height;
    }
    std::vector<Canvas*> canvases = Canvas::All();
    for (Canvas* c : canvases) {
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        // The order matters: the scale factor goes into the canvas first, then the root is placed
        // with it, then the layout runs inside that root.
        if (auto* s = c->GetComponent<CanvasScaler>(); Enabled(s)) s->Apply();
        c->UpdateRootTransform();
        Layout(c->gameObject);
    }
}

// Handles the object's own graphics before its children, which gives parents-first drawing order.
// Either list or hits may be null, and that output is then skipped.
void CanvasModule::Walk(GameObject* g, Canvas* sorting, WalkState st, DrawList* list, int camera,
                        const Camera* cam, std::vector<Candidate>* hits, bool isRoot) {
    if (!g->activeSelf()) return;
    // One pass over the components finds what the walk needs from this object
    // (the first canvas, mask and rect mask, as GetComponent would) and folds
    // the groups into the state in component order.
    const auto& components = g->Components();
    Canvas* canvas = nullptr;
    Mask* mask = nullptr;
    RectMask2D* rectMask = nullptr;
    bool anyGraphic = false;
    for (const auto& c : components) {
        if (c->IsDestroying()) continue;
        if (!canvas) canvas = c->As<Canvas>();
        if (!mask) mask = c->As<Mask>();
        if (!rectMask) rectMask = c->As<RectMask2D>();
        anyGraphic = anyGraphic || c->As<Graphic>();
        CanvasGroup* grp = c->As<CanvasGroup>();
        if (!grp || !grp->enabled()) continue;
        // A group that ignores its parents replaces the inherited values, while others combine
        // with them. With 0.5 inherited and 0.8 here, alpha becomes 0.8 in the first case and 0.4
        // in the second.
        if (grp->ignoreParentGroups) {
            st.alpha = Mathf::Clamp01(grp->alpha);
            st.blocks = grp->blocksRaycasts;
        } else {
            st.alpha *= Mathf::Clamp01(grp->alpha);
            st.blocks = st.blocks && grp->blocksRaycasts;
        }
    }
    // The starting object is exempt through isRoot. A nested canvas that sorts under another
    // canvas is left out with its subtree, since drawing it here as well would emit it twice.
    if (!isRoot && canvas && canvas->isActiveAndEnabled() && canvas->SortingCanvas() != sorting)
        return;  // drawn as a canvas of its own
    const bool masking = Enabled(mask) || Enabled(rectMask);
    if (anyGraphic) {
        // A mask that hides its graphic affects drawing only; the graphic can still be a raycast
        // candidate below.
        const bool drawGraphics = list && !(Enabled(mask) && !mask->showMaskGraphic);
        // By index: a draw hook may add a component to its object.
        for (size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            Graphic* gr = c->IsDestroying() ? nullptr : c->As<Graphic>();
            if (!gr || !gr->enabled()) continue;
            if (drawGraphics) {
                CanvasDrawContext ctx;
                ctx.list = list;
                ctx.camera = camera;
                ctx.eventCamera = cam;
                ctx.alpha = st.alpha;
                ctx.clipped = st.clipped;
                ctx.clip = st.clip;
                gr->CollectDraws(ctx);
            }
            if (hits && st.blocks && gr->raycastTarget) hits->push_back({gr, cam, st.clipped, st.clip});
        }
    }
    // The clip is narrowed after the object's own graphics are gathered, so a mask limits its
    // descendants and not itself. Nested masks intersect, so a clip can only shrink on the way
    // down.
    if (masking)
        if (auto* rt = g->transformAs<RectTransform>()) {
            Rect b = ScreenBounds(rt, cam);
            st.clip = st.clipped ? Intersect(st.clip, b) : b;
            st.clipped = true;
        }
    for (size_t i = 0; i < g->Children().size(); ++i)
        Walk(g->Children()[i].get(), sorting, st, list, camera, cam, hits, false);
}

std::vector<UIRaycastHit> CanvasModule::RaycastAll(Vector2 p) {
    std::vector<Candidate> all;
    for (Canvas* c : Canvas::SortedForDrawing()) {
        WalkState st;
        // Seeded from the parent because Walk folds in the canvas object's own groups. Starting at
        // the canvas itself would count a group of alpha 0.5 there twice, giving 0.25.
        if (GameObject* parent = c->gameObject->Parent()) {
            st.alpha = CanvasGroup::AlphaOf(parent);
            st.blocks = CanvasGroup::BlocksRaycastsOf(parent);
        }
        if (!c->gameObject->activeInHierarchy()) continue;
        Walk(c->gameObject, c, st, nullptr, -1, c->EventCamera(), &all, true);
    }
    std::vector<UIRaycastHit> out;
    // Counts down without the unsigned index wrapping: three candidates are visited as 2, 1, 0,
    // and an empty list ends the loop at once.
    for (size_t i = all.size(); i-- > 0;) {
        const Candidate& cd = all[i];
        // The plain clip test comes first, then the rectangle test, and the graphic's own Raycast
        // has the last word.
        if (cd.clipped && !cd.clip.Contains(p)) continue;
        RectTransform* rt = cd.graphic->rectTransform();
        if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(rt, p, cd.camera)) continue;
        if (!cd.graphic->Raycast(p, cd.camera)) continue;
        out.push_back({cd.graphic, cd.graphic->gameObject, cd.camera, p});
    }
    return out;
}

void CanvasModule::CollectDraws(DrawList& list) {
    std::vector<std::pair<const Camera*, int>> passes;
    if (addCameraPasses) {
        std::vector<Camera*> cams;
        for (Camera* c : Camera::allCameras())
            if (c->isActiveAndEnabled()) cams.push_back(c);
        // Lower depth gets its pass first; the stable sort keeps cameras of equal depth in the
        // order they were listed.
        std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
        for (Camera* c : cams) {
            CameraBlock b;
            b.name = c->name();
            b.cullingMask = c->cullingMask;
            b.view = c->worldToCameraMatrix();
            b.projection = c->projectionMatrix();
            b.viewport = c->pixelRect();
            b.orthographic = c->orthographic;
            b.clearColor = c->clearColor;
            b.background = c->backgroundColor;
            b.depth = c->depth;
            passes.push_back({c, list.AddCamera(b)});
        }
    }
    // Gives the pass index the draw list assigned to a camera, or -1 when it has none, as for a
    // disabled camera or when addCameraPasses is off.
    auto passOf = [&](const Camera* cam) {
        for (auto& [c, i] : passes)
            if (c == cam) return i;
        return -1;
    };
    for (Canvas* c : Canvas::SortedForDrawing()) {
        if (!c->gameObject->activeInHierarchy()) continue;
        WalkState st;
        if (GameObject* parent = c->gameObject->Parent()) st.alpha = CanvasGroup::AlphaOf(parent);
        const Camera* cam = c->EventCamera();
        Walk(c->gameObject, c, st, &list, cam ? passOf(cam) : -1, cam, nullptr, true);
    }
    GlyphAtlas::Shared().AppendPages(list);
}

}  // namespace engine
