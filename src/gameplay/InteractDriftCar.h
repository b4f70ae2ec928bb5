#pragma once
// A traffic car circling a pivot: the pivot turns a whole turn every
// `duration` seconds, the car riding on it.

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

class InteractDriftCar : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> driftPoint;  // the pivot that turns
    float duration = 0;                         // seconds a turn; 0 means 3
    bool isClockwise = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void StopMove();
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;
};
