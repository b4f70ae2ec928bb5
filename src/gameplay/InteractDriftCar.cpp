/*
 * Moves the car by turning its pivot, so the endless tween sits on driftPoint and every kill is
 * aimed there, not at the car's own transform. StopMove ends the turning before it lets the car
 * fall.
 */
#include "gameplay/InteractDriftCar.h"

#include "engine/core/GameObject.h"
#include "engine/resources/TemplateContext.h"
#include "engine/tween/TransformTweens.h"
#include "gameplay/CarPieceUtil.h"

using namespace engine;

void InteractDriftCar::Awake() {
    if (duration == 0) duration = 3;
}

void InteractDriftCar::Start() {
    CarPieceUtil::SetSmoke(gameObject, true);
    CarPieceUtil::ShowLights(gameObject);
    Transform* pivot = driftPoint.Get();
    if (!pivot) return;
    // The pivot carries the car round; a push must not be written back into
    // its place under the pivot.
    CarPieceUtil::HoldOnPath(gameObject);
    DOKill(pivot);
    pivot->SetLocalEulerAngles({0, 0, 0});
    // FastBeyond360 keeps the full turn, where the shortest way from 0 to 360 would be no turn.
    // Both ends are the same heading, so the restart shows no jump. A duration of 3 gives 120
    // degrees a second.
    DOLocalRotate(pivot, {0, isClockwise ? 360.0f : -360.0f, 0}, duration, RotateMode::FastBeyond360)
        ->SetEase(Ease::Linear)
        ->SetLoops(-1, LoopType::Restart);
}

void InteractDriftCar::StopMove() {
    if (Transform* pivot = driftPoint.Get()) DOKill(pivot);
    CarPieceUtil::DropToPhysics(gameObject);
    CarPieceUtil::SetSmoke(gameObject, false);
}

void InteractDriftCar::OnDestroy() {
    if (Transform* pivot = driftPoint.Get()) DOKill(pivot);
}

void InteractDriftCar::Deserialize(const nlohmann::json& fields, TemplateContext& ctx) {
    driftPoint = ctx.ResolveComponent<Transform>(fields, "driftPoint");
    duration = ctx.Float(fields, "duration", duration);
    isClockwise = ctx.Bool(fields, "isClockwise", isClockwise);
}
