/*
 * Turns a held finger into a predicted path and, on lift, drives the car along those same points.
 * Each held frame in the Start state runs Aim, which steers the car, fills pointArr and lays the
 * markers on it; the lift runs Launch, which hands pointArr to a path tween. When that tween
 * starts to play, OnPathPlay moves the game to Drifting, which shuts out further aiming until a
 * level is built again. The pointArr, rV3 and isTouch left by the last Aim are what the launch
 * works from.
 */
#include "gameplay/PlayController.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioConstant.h"
#include "audio/AudioMgr.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateContext.h"
#include "engine/tween/TransformTweens.h"
#include "events/EventMgr.h"
#include "gameplay/Car.h"
#include "gameplay/MainGamePanel.h"
#include "gameplay/MainManager.h"
#include "gameplay/ParabolaExtension.h"
#include "gameplay/ScreenLookup.h"
#include "gameplay/TransformUtility.h"
#include "ui/UIManager.h"

using namespace engine;

// Maps the finger's UI-root x to yaw, acceleration and drift angle. For x = 100: d is 120, yaw 18,
// side -6, the z pull -(6^0.6), about -2.93, and drift -90. Yaw and side both reach their limits
// at x = 250 or -250, so moving further out changes nothing. The absolute value matters, as a
// negative base with a fractional power gives NaN.
PlayController::Steering PlayController::SteeringFor(float fingerX) {
    Steering s;
    s.d = fingerX * 1.2f;
    s.yaw = Mathf::Clamp(s.d * 0.15f, -45.0f, 45.0f);
    const float side = Mathf::Clamp(-(s.d * 0.05f), -15.0f, 15.0f);
    s.g = {side, 0, -std::pow(std::fabs(side), 0.6f)};
    s.drift = s.d > 0 ? -90.0f : 90.0f;
    return s;
}

// The cameras are stored first because the pointer test and the screen conversion go through
// TransformUtility. Markers are made once here and reused by every Aim.
void PlayController::Awake() {
    TransformUtility::ScenceCamera = Camera::main();
    if (UIManager* ui = UIManager::Instance()) TransformUtility::UGUICamera = ui->UICamera();
    if (GameObject* c = carObj.Get()) {
        carRig = c->GetComponentInChildren<Rigidbody>(true);
        car = c->GetComponent<Car>();
    }
    if (GameObject* line = _lr.Get()) line->SetActive(false);
    pointLists.clear();
    if (lrObj) {
        // One marker for every point the car drives through, so the trail
        // ends where the car comes to rest.
        const int markers = std::max(MarkerCount, stepCount);
        for (int i = 0; i < markers; ++i) {
            GameObject* m = lrObj->Instantiate(transform());
            if (!m) break;
            m->transform()->localPosition = Vector3::Zero();
            m->transform()->localRotation = Quaternion::Identity();
            m->transform()->localScale = Vector3::One() * 0.5f;
            m->SetActive(false);
            pointLists.push_back(m);
        }
    }
    isTouch = false;
}

void PlayController::Update() {
    // The finger first: the UI hit test is a walk of every canvas, and without
    // a finger down or just lifted its answer changes nothing.
    const bool held = Input::GetMouseButton(0), lifted = Input::GetMouseButtonUp(0);
    if (!held && !lifted) return;
    // A finger over the UI neither aims nor launches, so pressing a HUD button does not send the
    // car off.
    if (TransformUtility::IsPointerOverUIObject()) return;
    if (held && MainManager::GameState == GameState::Start) Aim();
    if (lifted && MainManager::GameState == GameState::Start && isTouch) Launch();
}

void PlayController::Aim() {
    if (Car* c = car.Get()) c->Reset();
    // The old path must stop before a new aim, or it would go on moving the car while the finger
    // turns it.
    pathTw.Kill();
    pathTw.Reset();

    UIManager* ui = UIManager::Instance();
    RectTransform* root = ui && ui->UIRoot ? ui->UIRoot->gameObject->transformAs<RectTransform>() : nullptr;
    Vector2 local;
    Vector3 mouse = Input::mousePosition();
    // When the conversion fails, the previous pointArr, markers and isTouch stand, so a lift still
    // launches the last good aim.
    if (!TransformUtility::ScreenPointToLocalPointInRectangle(root, {mouse.x, mouse.y}, local)) return;

    const Steering s = SteeringFor(local.x);
    GameObject* carGo = carObj.Get();
    if (carGo) {
        Transform* ct = carGo->transform();
        // The yaw has to be set before forward() is read, since the launch speed of 25 units
        // follows the car's new heading. The x tilt is kept and roll is cleared.
        ct->SetLocalEulerAngles({ct->localEulerAngles().x, s.yaw, 0});
        addedForce = ct->forward();
        addedSpeed = addedForce * 25.0f;
    }
    g = s.g;
    rV3 = s.drift;
    pointArr = ParabolaExtension::CalculateMovement(transform()->position(), v, g, stepCount, timeBeteenStep,
                                                    addedSpeed, addedForce, mass, drag);
    for (size_t i = 0; i < pointLists.size(); ++i) {
        GameObject* m = pointLists[i].Get();
        if (!m) continue;
        // There can be more markers than samples when stepCount is below MarkerCount; the spare
        // ones are hidden.
        if (i >= pointArr.size()) {
            m->SetActive(false);
            continue;
        }
        // Each marker points at the next sample; the last one keeps the
        // direction of the stretch that leads to it.
        const Vector3 next = i + 1 < pointArr.size() ? pointArr[i + 1]
                             : i > 0                 ? pointArr[i] * 2.0f - pointArr[i - 1]
                                                     : pointArr[i] + addedForce;
        m->transform()->localPosition = pointArr[i] + Vector3{0, 1.2f, 0};
        m->transform()->LookAt(transform()->TransformPoint(next) + Vector3::Up() * 1.2f);
        m->SetActive(true);
    }
    isTouch = true;
    EventMgr::EmitEvent("CLICKEVENT");
}

void PlayController::Launch() {
    isTouch = false;
    for (auto& m : pointLists)
        if (GameObject* go = m.Get()) go->SetActive(false);
    // The state is still Start here, so a launch without a car or a path leaves the player free to
    // aim again.
    if (!carObj || pointArr.empty()) return;

    PathTween* tween = nullptr;
    // A car with a Rigidbody is moved and turned through the body, so that physics takes part in
    // the motion; without one the transform is moved directly.
    if (Rigidbody* rb = carRig.Get()) {
        tween = DOTween::ToPath([rb] { return rb->position(); }, [rb](Vector3 p) { rb->MovePosition(p); },
                                pointArr, 20, PathType::CatmullRom, PathMode::Full3D, 10);
        tween->SetOrientSetter([rb](Quaternion q) { rb->MoveRotation(q); })->SetTarget(rb);
    } else {
        tween = DOPath(carObj->transform(), pointArr, 20, PathType::CatmullRom, PathMode::Full3D, 10);
    }
    // Speed-based makes the 20 a speed in units per second instead of a duration: a path of 60
    // units takes about 3 seconds. OutCubic lets the car slow down towards the last point.
    tween->SetSpeedBased(true)->SetEase(Ease::OutCubic)->SetLookAt(0);
    // Building another level destroys this object, so the callbacks hold Refs and do nothing once
    // their target is gone.
    Ref<PlayController> self(this);
    tween->OnPlay([self] {
        if (PlayController* pc = self.Get()) pc->OnPathPlay();
    });
    Ref<Car> carRef = car;
    tween->OnComplete([carRef] {
        if (Car* c = carRef.Get()) c->OnPathEnded();
    });
    pathTw = tween;
    if (Car* c = car.Get()) c->Init(pathTw);
}

void PlayController::OnPathPlay() {
    MainManager::GameState = GameState::Drifting;
    if (auto* hud = ScreenLookup::Open<MainGamePanel>(EUITYPE::MainGamePanel)) hud->CloseSkip();
    GameObject* carGo = carObj.Get();
    if (!carGo || carGo->transform()->childCount() == 0) return;
    // Only the first child turns by the drift angle; the car's root keeps following the path, so
    // the body slides sideways along it. The sound waits for OnStart to begin with the turn, after
    // the 0.1 second delay.
    Transform* body = carGo->transform()->GetChild(0);
    DOLocalRotate(body, {0, rV3, 0}, 0.4f)->SetDelay(0.1f)->SetId("carRotate")->OnStart([] {
        if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySound(AudioConstant::Drift, false, 1, false);
    });
}

void PlayController::Deserialize(const nlohmann::json& fields, TemplateContext& ctx) {
    _lr = ctx.ResolveObject(fields, "_lr");
    std::string marker = ctx.String(fields, "lrObj", "");
    // The marker is optional: with no name lrObj stays empty, Awake makes no markers and the car
    // still launches.
    if (!marker.empty()) {
        lrObj = Resources::Load(marker);
        if (!lrObj) ctx.Error("lrObj", "cannot load the marker template \"" + marker + "\"");
    }
    carObj = ctx.ResolveObject(fields, "carObj");
    v = ctx.Vec3(fields, "v", v);
    stepCount = ctx.Int(fields, "stepCount", stepCount);
    timeBeteenStep = ctx.Float(fields, "timeBeteenStep", timeBeteenStep);
    mass = ctx.Float(fields, "mass", mass);
    drag = ctx.Float(fields, "drag", drag);
    if (stepCount < MarkerCount + 1)
        ctx.Error(
            "stepCount",
            "must be at least 26 so that every marker has a point to face; markers without one stay hidden");
}
