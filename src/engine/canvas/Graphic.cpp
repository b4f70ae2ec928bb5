/*
 * Carries a graphic from its local shape to draw items in screen space. By default CollectDraws
 * calls DrawMeshAsRun, which gets its geometry from Mesh; Mesh runs PopulateMesh and then the
 * modifiers on the object. MakeQuad is the other route, for subclasses that supply four corners
 * themselves, and mesh modifiers play no part in it. Both routes multiply in the group alpha and
 * take the clip rectangle from the context.
 */
#include "engine/canvas/Graphic.h"

#include "engine/canvas/Camera.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/resources/TemplateContext.h"

namespace engine {

// Without an event camera, world x and y already are screen coordinates.
Vector2 CanvasDrawContext::ToScreen(Vector3 world) const {
    if (!eventCamera) return {world.x, world.y};
    Vector3 s = eventCamera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

RectTransform* Graphic::rectTransform() const {
    return gameObject ? gameObject->transformAs<RectTransform>() : nullptr;
}

// A disabled canvas is passed over and the search goes on upwards.
Canvas* Graphic::canvas() const {
    for (GameObject* g = gameObject; g; g = g->Parent())
        if (Canvas* c = g->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

void Graphic::PopulateMesh(VertexHelper& vh) {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    vh.Clear();
    UIVertex q[4];
    Vector3 pos[4] = {
        {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x + r.width, r.y, 0}, {r.x, r.y, 0}};
    // Same corner order as pos: top left, top right, bottom right, bottom left. Change both
    // together.
    Vector2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        q[i].position = pos[i];
        q[i].color = color;
        q[i].uv0 = uv[i];
    }
    vh.AddUIVertexQuad(q);
}

// The result refers to the member mesh, which the next call clears and refills.
const VertexHelper& Graphic::Mesh() {
    mesh.Clear();
    PopulateMesh(mesh);
    if (gameObject)
        for (auto& c : gameObject->Components()) {
            // Modifiers run in component order, each on the result of the one before.
            auto* m = c->As<IMeshModifier>();
            if (!m || c->IsDestroying()) continue;
            if (auto* b = c->As<Behaviour>(); b && !b->enabled()) continue;
            m->ModifyMesh(mesh);
        }
    meshDirty = false;
    return mesh;
}

void Graphic::DrawMeshAsRun(CanvasDrawContext& ctx, int atlasId) {
    const VertexHelper& vh = Mesh();
    if (vh.indices.empty()) return;
    Matrix4x4 m = transform()->localToWorldMatrix();
    TextRun run;
    run.atlasId = atlasId;
    run.grey = grey();
    run.clipped = ctx.clipped;
    run.clip = ctx.clip;
    run.vertices.reserve(vh.vertices.size());
    for (const UIVertex& v : vh.vertices) {
        Color c = v.color;
        // Scales a copy, so the mesh keeps its own alpha: 0.5 in a group at 0.5 is drawn at 0.25.
        c.a *= ctx.alpha;
        run.vertices.push_back({ctx.ToScreen(m.MultiplyPoint(v.position)), v.uv0, c});
    }
    run.indices = vh.indices;
    // Counts quads of two triangles: 12 indices make 2 glyphs.
    run.glyphCount = static_cast<int>(vh.indices.size() / 6);
    ctx.list->Add(std::move(run), ctx.camera);
}

SpriteQuad Graphic::MakeQuad(CanvasDrawContext& ctx, const Vector3 local[4], Rect uv, Color tint) const {
    Matrix4x4 m = transform()->localToWorldMatrix();
    SpriteQuad q;
    // Starts inside out, so the first corner sets all four limits. The bounds are the upright box
    // around corners that may be rotated.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = 0; i < 4; ++i) {
        q.corners[i] = ctx.ToScreen(m.MultiplyPoint(local[i]));
        minX = std::min(minX, q.corners[i].x);
        minY = std::min(minY, q.corners[i].y);
        maxX = std::max(maxX, q.corners[i].x);
        maxY = std::max(maxY, q.corners[i].y);
    }
    q.bounds = {minX, minY, maxX - minX, maxY - minY};
    q.uv = uv;
    q.color = tint;
    q.color.a *= ctx.alpha;
    q.grey = grey();
    if (material) q.material = material->path;
    q.clipped = ctx.clipped;
    q.clip = ctx.clip;
    return q;
}

void Graphic::CollectDraws(CanvasDrawContext& ctx) {
    DrawMeshAsRun(ctx, -1);
}

// Current values are passed as defaults. A material that is named but does not load leaves none
// set, and grey() is then false.
void Graphic::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    color = ctx.ColorValue(f, "color", color);
    raycastTarget = ctx.Bool(f, "raycastTarget", raycastTarget);
    std::string mat = ctx.String(f, "material", "");
    if (!mat.empty()) {
        material = Material::Load(mat);
        if (!material) ctx.Error("material", "no material \"" + mat + "\"");
    }
}

}  // namespace engine
