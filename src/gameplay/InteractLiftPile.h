#pragma once
// A post that rises out of the ground and sinks again for ever: 3 s up to
// `liftValue`, 3 s held, 3 s down, 3 s held.

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenHandle.h"

class InteractLiftPile : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> pileTra;  // the post
    float liftValue = 0;                     // raised local height
    engine::TweenHandle seq;

    void Start() override;
    void OnDestroy() override;
    void StopMove() {}
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;
};
