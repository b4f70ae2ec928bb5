#pragma once
// A traffic car looping a curved course through its waypoints.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class InteractDoubleDriftCar : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> pathTra;  // the waypoints
    float speed = 0;                                      // units a second
    std::vector<engine::Vector3> path;                    // their world positions

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void StopMove();
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;
};
