#include "engine/scene/SceneRenderer.h"

#include <algorithm>

#include "engine/canvas/Camera.h"
#include "engine/core/Engine.h"
#include "engine/scene/MeshRenderer.h"

namespace engine {

SceneRenderer& SceneRenderer::Ensure() {
    Engine& e = Engine::Get();
    if (auto* s = e.GetModule<SceneRenderer>()) return *s;
    auto* s = e.AddModule<SceneRenderer>();
    s->hooked = &RenderModule::Ensure();
    s->hooked->AddSource(s);
    return *s;
}

SceneRenderer::~SceneRenderer() {
    // The render module may already be gone when the engine tears down modules.
    if (hooked && Engine::Current() && Engine::Current()->GetModule<RenderModule>() == hooked)
        hooked->RemoveSource(this);
}

void SceneRenderer::CollectDraws(DrawList& list) {
    meshesLastFrame = 0;
    std::vector<Camera*> cams;
    for (Camera* c : Camera::allCameras())
        if (c->isActiveAndEnabled() && (c->cullingMask & ~(1 << kUiLayer)) != 0) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* cam : cams) {
        CameraBlock block;
        block.view = cam->worldToCameraMatrix();
        block.projection = cam->projectionMatrix();
        block.viewport = cam->pixelRect();
        block.orthographic = cam->orthographic;
        block.clearColor = cam->clearColor;
        block.background = cam->backgroundColor;
        block.depth = cam->depth;
        int index = list.AddCamera(block);
        for (MeshRenderer* m : MeshRenderer::All()) {
            if (!m->isActiveAndEnabled()) continue;
            if (!(cam->cullingMask & (1 << m->gameObject->layer))) continue;
            MeshItem item;
            item.meshId = m->mesh;
            item.model = m->ModelMatrix();
            item.color = m->color;
            item.material = m->material;
            list.Add(std::move(item), index);
            ++meshesLastFrame;
        }
    }
}

}  // namespace engine
