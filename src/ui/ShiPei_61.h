#pragma once
// Camera fit for tall screens: both cameras widen their orthographic size with
// the aspect ratio, and on very tall screens (height / width above 1.9) the
// listed UI objects spread vertically.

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

    void Start() override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;
};
