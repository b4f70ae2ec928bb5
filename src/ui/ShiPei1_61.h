#pragma once
// Canvas fit: on a device clearly narrower than the 852 x 1386 design the
// canvases match width and height halfway and the game camera and bottom
// background move to keep the scene in view; otherwise the canvases match height.

#include "engine/canvas/Camera.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/core/Behaviour.h"

class ShiPei1_61 : public engine::Behaviour {
public:
    static inline float standard_width = 852;
    static inline float standard_height = 1386;
    static inline float device_width = 0;
    static inline float device_height = 0;

    engine::Ref<engine::Camera> camera1;
    engine::Ref<engine::Transform> camera2;
    engine::Ref<engine::Transform> bottomBg;
    engine::Ref<engine::CanvasScaler> canvasBg;

    void Awake() override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;
};
