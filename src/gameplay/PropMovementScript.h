#pragma once
// A looping prop: slides towards targetPosition and/or turns towards
// targetRotation, and jumps back to where it began once it gets close.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class PropMovementScript : public engine::Behaviour {
public:
    float TrahsHold = 0.15f;  // snap distance per axis; below 0.15 counts as 0.15
    bool isMoving = false;
    engine::Vector3 targetPosition;  // world position
    float speed = 0;                 // units a second
    bool isRotating = false;
    engine::Vector3 targetRotation;  // local Euler angles
    float speedRotation = 0;         // radians a second of direction change

    engine::Vector3 startPosition;
    engine::Vector3 startRotation;

    void Start() override;
    void Update() override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

private:
    bool Near(engine::Vector3 a, engine::Vector3 b) const;
};
