#pragma once
// Drives the canvases: before input and again after the game's updates it
// rescales and places the root canvases and runs the layout controllers; at
// render time it walks every canvas in draw order (canvas order, then sibling
// order) into the draw list. The same walk, in reverse, is the hit-test order
// the event system uses.

#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Math.h"
#include "engine/render/RenderModule.h"

namespace engine {

class Camera;
class Canvas;
class GameObject;
class Graphic;

// A component that sizes or places its children (layout groups, fitters).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void ApplyLayout() = 0;
};

struct UIRaycastHit {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    const Camera* camera = nullptr;  // event camera of its canvas
    Vector2 screenPosition;
};

class CanvasModule : public EngineModule, public IDrawSource {
public:
    ~CanvasModule() override;
    // Adds the canvas, render and event-system modules to the current engine when missing.
    static CanvasModule& Ensure();
    static CanvasModule* Find();

    void UpdateCanvases();
    // Every raycast target under the point, top-most first. Graphics under a
    // CanvasGroup that does not block raycasts, or outside their mask, are skipped.
    std::vector<UIRaycastHit> RaycastAll(Vector2 screenPoint);

    void CollectDraws(DrawList& list) override;
    int DrawOrder() const override { return 100; }
    void OnFrameBegin() override { UpdateCanvases(); }
    void OnLateUpdate() override { UpdateCanvases(); }
    int Order() const override { return -100; }

    bool addCameraPasses = true;  // a camera block for every enabled camera, by depth

private:
    struct Candidate {
        Graphic* graphic;
        const Camera* camera;
        bool clipped;
        Rect clip;
    };
    struct WalkState {
        float alpha = 1;
        bool blocks = true;
        bool clipped = false;
        Rect clip;
    };
    void Walk(GameObject* g, Canvas* sortingCanvas, WalkState state, DrawList* list, int camera,
              const Camera* eventCamera, std::vector<Candidate>* hits, bool isRoot);
    void Layout(GameObject* g);
};

}  // namespace engine
