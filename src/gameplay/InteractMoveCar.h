#pragma once
// A traffic car driving one straight lane, from startPos to endPos, again and
// again. The player's car stops it dead by touching it (StopMove).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class InteractMoveCar : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> startPos;
    engine::Ref<engine::Transform> endPos;
    float startTime = 0;                // seconds before the first run
    float speed = 0;                    // units a second; 0 means 25
    std::vector<engine::Vector3> path;  // local positions of startPos and endPos

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void StopMove();
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

private:
    void BeginLoop();
    bool stopped = false;
};
