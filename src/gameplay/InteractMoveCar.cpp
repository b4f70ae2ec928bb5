/*
 * Carries a car down a two-point lane with a looping tween until StopMove kills the tween and
 * leaves the body to physics. Awake fills `path` before Start uses it; if either end point is
 * unset the list is too short and no motion begins.
 */
#include "gameplay/InteractMoveCar.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/TemplateContext.h"
#include "engine/tween/TransformTweens.h"
#include "gameplay/CarPieceUtil.h"

using namespace engine;

void InteractMoveCar::Awake() {
    if (speed == 0) speed = 25;
    path.clear();
    // These become the car's own local positions, so the car and both points must be measured from
    // the same parent frame.
    if (startPos) path.push_back(startPos->localPosition);
    if (endPos) path.push_back(endPos->localPosition);
}

void InteractMoveCar::Start() {
    CarPieceUtil::StopChildTrails(gameObject);
    CarPieceUtil::SetSmoke(gameObject, true);
    CarPieceUtil::ShowLights(gameObject);
    BeginLoop();
}

void InteractMoveCar::BeginLoop() {
    Transform* t = transform();
    DOKill(t);
    if (path.size() < 2) return;
    // The tween waits startTime seconds, so the car is put at the head of the lane now.
    t->localPosition = path[0];
    DOLocalPath(t, path, speed, PathType::Linear, PathMode::Full3D, 10)
        ->SetSpeedBased(true)
        ->SetEase(Ease::Linear)
        ->SetDelay(startTime)
        ->SetLookAt(0)
        ->SetLoops(-1, LoopType::Restart)
        ->OnUpdate([t] {
            // Looking along the path may also tilt the car; keeping only the y angle holds it
            // level.
            t->SetLocalEulerAngles({0, t->localEulerAngles().y, 0});
        });
    if (auto* rb = CarPieceUtil::HoldOnPath(gameObject))
        rb->constraints = RigidbodyConstraints::FreezeRotation;
}

void InteractMoveCar::StopMove() {
    stopped = true;
    DOKill(transform());
    CarPieceUtil::DropToPhysics(gameObject);
    CarPieceUtil::SetSmoke(gameObject, false);
}

void InteractMoveCar::OnDestroy() {
    if (!stopped) DOKill(transform());
}

void InteractMoveCar::Deserialize(const nlohmann::json& fields, TemplateContext& ctx) {
    startPos = ctx.ResolveComponent<Transform>(fields, "startPos");
    endPos = ctx.ResolveComponent<Transform>(fields, "endPos");
    startTime = ctx.Float(fields, "startTime", startTime);
    speed = ctx.Float(fields, "speed", speed);
}
