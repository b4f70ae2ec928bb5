/*
 * Moves a prop towards a target position, a target rotation or both, and restarts the motion each
 * time the target is close. Start records the pose that the loop returns to, so it has to run
 * before Update can snap back. Update then advances the two motions independently, both measured
 * against the same TrahsHold.
 */
#include "gameplay/PropMovementScript.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/TemplateContext.h"
#include "gameplay/CarPieceUtil.h"

using engine::Vector3;

void PropMovementScript::Start() {
    startPosition = transform()->position();
    startRotation = transform()->localEulerAngles();
    // Deserialize may have loaded a smaller value, so the floor is applied here, before the first
    // comparison in Update.
    if (TrahsHold < 0.15f) TrahsHold = 0.15f;
    CarPieceUtil::HoldOnPath(gameObject);
}

bool PropMovementScript::Near(Vector3 a, Vector3 b) const {
    return std::fabs(a.x - b.x) < TrahsHold && std::fabs(a.y - b.y) < TrahsHold &&
           std::fabs(a.z - b.z) < TrahsHold;
}

void PropMovementScript::Update() {
    engine::Transform* t = transform();
    const float dt = engine::Time::deltaTime();
    if (isMoving) {
        Vector3 next = Vector3::MoveTowards(t->position(), targetPosition, speed * dt);
        // The jump replaces the last step, so the prop is never placed within the threshold of its
        // target: at 0.15, a next position 0.1 away on each axis already becomes startPosition.
        t->SetPosition(Near(next, targetPosition) ? startPosition : next);
    }
    if (isRotating) {
        // The angles are treated as a plain vector, as the prop's authors did:
        // it only has to look busy, not turn along a shortest arc.
        Vector3 next = Vector3::RotateTowards(t->localEulerAngles(), targetRotation, speedRotation * dt, 1);
        t->SetLocalEulerAngles(Near(next, targetRotation) ? startRotation : next);
    }
}

void PropMovementScript::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    TrahsHold = ctx.Float(fields, "TrahsHold", TrahsHold);
    isMoving = ctx.Bool(fields, "isMoving", isMoving);
    targetPosition = ctx.Vec3(fields, "targetPosition", targetPosition);
    speed = ctx.Float(fields, "speed", speed);
    isRotating = ctx.Bool(fields, "isRotating", isRotating);
    targetRotation = ctx.Vec3(fields, "targetRotation", targetRotation);
    speedRotation = ctx.Float(fields, "speedRotation", speedRotation);
}
