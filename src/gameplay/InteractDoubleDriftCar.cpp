/*
 * Drives a car round a Catmull-Rom course until StopMove hands it to physics. Awake reads the
 * waypoints' world positions once and Start builds the endless tween from that list, so moving a
 * waypoint later does not bend the course.
 */
#include "gameplay/InteractDoubleDriftCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/TemplateContext.h"
#include "engine/tween/TransformTweens.h"
#include "gameplay/CarPieceUtil.h"

using namespace engine;

void InteractDoubleDriftCar::Awake() {
    path.clear();
    for (auto& t : pathTra)
        if (t) path.push_back(t->position());
    if (path.empty()) Log::Error("!!路径为空!!");
}

void InteractDoubleDriftCar::Start() {
    CarPieceUtil::SetSmoke(gameObject, true);
    CarPieceUtil::ShowLights(gameObject);
    if (path.empty()) return;
    Transform* t = transform();
    DOKill(t);
    // Speed 0 would make an endless zero-length step; the car then stays put.
    if (!(speed > 0)) return;
    // SetSpeedBased makes the third argument units a second instead of a duration: 30 units of
    // course at speed 10 take 3 s.
    DOPath(t, path, speed, PathType::CatmullRom, PathMode::Full3D, 30)
        ->SetSpeedBased(true)
        ->SetEase(Ease::Linear)
        ->SetLookAt(-0.5f)
        ->SetLoops(-1, LoopType::Restart);
    // Reached only when a path runs; a car without waypoints or speed has returned above with its
    // body unchanged.
    if (auto* rb = CarPieceUtil::HoldOnPath(gameObject))
        rb->constraints = RigidbodyConstraints::FreezeRotation;
}

void InteractDoubleDriftCar::StopMove() {
    DOKill(transform());
    CarPieceUtil::DropToPhysics(gameObject);
    // Unlike the other two, this car keeps smoking after the hit.
    CarPieceUtil::SetSmoke(gameObject, true);
}

void InteractDoubleDriftCar::OnDestroy() {
    DOKill(transform());
}

void InteractDoubleDriftCar::Deserialize(const nlohmann::json& fields, TemplateContext& ctx) {
    pathTra.clear();
    for (Transform* t : ctx.ResolveComponents<Transform>(fields, "pathTra")) pathTra.push_back(t);
    speed = ctx.Float(fields, "speed", speed);
}
