#include "gameplay/ParabolaExtension.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

using engine::Vector3;

std::pair<Vector3, Vector3> ParabolaExtension::CalculateNewPos(Vector3 x, Vector3 v, Vector3 a, float drag,
                                                               float deltaTimeCount, float dt) {
    if (!(deltaTimeCount > 0)) return {x, v};
    const float damping = std::max(1.0f - dt * drag, 0.0f);
    // A fractional count still takes whole physics steps: the body cannot move
    // between them.
    const int steps = std::max(1, engine::Mathf::CeilToInt(deltaTimeCount));
    const Vector3 halfAccStep = a * (0.5f * dt * dt);
    for (int i = 0; i < steps; ++i) {
        v = (v + a * dt) * damping;
        x = x + v * dt + halfAccStep;
    }
    return {x, v};
}

std::vector<Vector3> ParabolaExtension::CalculateMovement(Vector3 position, Vector3 velocity, Vector3 acc,
                                                          int stepCount, float timeBeteenStep,
                                                          Vector3 addedSpeed, Vector3 addedForce, float mass,
                                                          float drag, float dt) {
    if (dt < 0) dt = engine::Time::fixedDeltaTime();
    std::vector<Vector3> points;
    if (stepCount <= 0) return points;
    // A level template with mass 0 would turn the push into infinities and the
    // whole curve into NaN; treat it as unit mass and say so.
    if (!(mass > 0)) {
        engine::Log::Error("ParabolaExtension: mass must be above 0, got " + std::to_string(mass) +
                           "; using 1");
        mass = 1;
    }
    Vector3 v = velocity + addedSpeed + (addedForce / mass) * dt;
    Vector3 x = position;
    points.reserve(static_cast<size_t>(stepCount));
    for (int k = 0; k < stepCount; ++k) {
        auto next = CalculateNewPos(x, v, acc, drag, timeBeteenStep, dt);
        x = next.first;
        v = next.second;
        points.push_back(x);
    }
    return points;
}
