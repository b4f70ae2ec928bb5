#pragma once
// The scene root: boots the services, drives the per-frame manager and saves
// the record when the app goes to the background or quits.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

class BaseScene_61 : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> effectContent;  // parent of the particle bursts of reward flights

    engine::RoutineHandle SetDelay(std::function<void()> callback, float delayTime);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

private:
    void Save();
};
