#pragma once
// Base of everything a canvas draws: colour, material, raycast target. A
// graphic builds a local-space mesh (PopulateMesh), lets the mesh modifiers on
// its object edit it, and adds its draw items in screen space.

#include <memory>

#include "engine/canvas/Material.h"
#include "engine/canvas/VertexHelper.h"
#include "engine/core/Behaviour.h"
#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

// Where a graphic draws this frame.
struct CanvasDrawContext {
    DrawList* list = nullptr;
    int camera = -1;  // camera block of the canvas, -1 for overlay
    const Camera* eventCamera = nullptr;
    float alpha = 1;  // combined CanvasGroup alpha
    bool clipped = false;
    Rect clip;  // screen pixels
    Vector2 ToScreen(Vector3 world) const;
};

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    std::shared_ptr<Material> material;  // none: the default UI material

    RectTransform* rectTransform() const;
    Canvas* canvas() const;  // nearest enabled canvas above (or on) the object
    bool grey() const { return material && material->grey; }

    // The local mesh after every enabled mesh modifier ran on it.
    const VertexHelper& Mesh();
    // Ask for a rebuild (the canvas rebuilds every drawn graphic each frame;
    // this matters for callers that read Mesh() between frames).
    void SetVerticesDirty() { meshDirty = true; }

    // Extra hit test after the rectangle test (a label's link areas...).
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
        (void)screenPoint, (void)eventCamera;
        return true;
    }
    virtual void CollectDraws(CanvasDrawContext& ctx);

    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;

protected:
    // Default: one quad over the rectangle in `color`.
    virtual void PopulateMesh(VertexHelper& mesh);
    // Draws the mesh as triangles (atlas -1: untextured) with the group alpha.
    void DrawMeshAsRun(CanvasDrawContext& ctx, int atlasId);
    // Corner positions (local) -> a sprite quad with colour and clipping.
    SpriteQuad MakeQuad(CanvasDrawContext& ctx, const Vector3 local[4], Rect uv, Color tint) const;

    bool meshDirty = true;

private:
    VertexHelper mesh;
};

}  // namespace engine
