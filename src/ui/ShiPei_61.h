#pragma once
// Camera fit for tall screens: both cameras widen their orthographic size with
// the aspect ratio, and on very tall screens (height / width above 1.9) the
// listed UI objects spread vertically. A perspective camera gets the same
// widening as its field of view (the tangent of the half angle grows by the
// size's ratio to 9.3), so the level keeps its width in view on a tall phone.

#include <vector>

#include "engine/canvas/Camera.h"
#include "engine/core/Behaviour.h"

class ShiPei_61 : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> Camera;
    engine::Ref<engine::Camera> Camera2;
    std::vector<engine::Ref<engine::Transform>> arrSiPeinode;
    float offsetRate = 1;
    float offsetSize = 0;  // computed at start

    // The size every fit starts from: the orthographic 9.3, or a perspective
    // camera's field of view as the scene set it (kept from the first fit, as
    // the fit runs again after every resize).
    static constexpr float kBaseSize = 9.3f;
    static float FieldOfViewFor(float baseFieldOfView, float size);

    void Start() override;
    void Fit(engine::Camera* camera, float size, float& baseFieldOfView);
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

private:
    float baseFov1 = 0, baseFov2 = 0;  // 0 until the first fit
};
