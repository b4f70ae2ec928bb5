#pragma once
// Predicts the car's trajectory by stepping a point-mass model forward in the
// physics engine's fixed steps: the same integration the body would see, so
// the arrows drawn while aiming are where the car will really go.

#include <utility>
#include <vector>

#include "engine/core/Math.h"

class ParabolaExtension {
public:
    // `stepCount` samples; each spans ceil(timeBeteenStep) physics steps (none
    // when timeBeteenStep <= 0). The start position is not among them. `dt` is
    // the physics step; by default the running engine's fixed step.
    static std::vector<engine::Vector3> CalculateMovement(engine::Vector3 position, engine::Vector3 velocity,
                                                          engine::Vector3 acc, int stepCount,
                                                          float timeBeteenStep, engine::Vector3 addedSpeed,
                                                          engine::Vector3 addedForce, float mass, float drag,
                                                          float dt = -1);

private:
    friend struct ParabolaExtensionProbe;
    static std::pair<engine::Vector3, engine::Vector3> CalculateNewPos(engine::Vector3 x, engine::Vector3 v,
                                                                       engine::Vector3 a, float drag,
                                                                       float deltaTimeCount, float dt);
};
