#pragma once
// A barrier arm that swings up and down for ever: 3 s up, 3 s held, 3 s down,
// 3 s held. Touching it is a crash like any barrier; the arm keeps swinging.

#include "engine/core/Behaviour.h"
#include "engine/tween/TweenHandle.h"

class InteractLiftBar : public engine::Behaviour {
public:
    bool isLeft = false;  // turns to +90 about its x axis, else to -90
    engine::TweenHandle seq;

    void Start() override;
    void OnDestroy() override;
    void StopMove() {}
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;
};
