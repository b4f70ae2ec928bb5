#pragma once
// The level's path controller: the held finger steers the car and bends the
// predicted trajectory (an arrow marker on every point of it, at least 25);
// letting go sends the car along it as a smooth curve through those points. Input is taken only while the
// state is Start.
//
// The template places it at the world origin without rotation or scale: the
// trajectory is worked out in world space, the markers (its children) take
// the points as local positions.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Template.h"
#include "engine/tween/TweenHandle.h"

class Car;

class PlayController : public engine::Behaviour {
public:
    static constexpr int MarkerCount = 25;  // the fewest markers made

    engine::Ref<engine::GameObject> _lr;      // a line kept switched off; never shown
    std::shared_ptr<engine::Template> lrObj;  // the arrow marker
    engine::Ref<engine::GameObject> carObj;   // the level's car
    engine::Vector3 v;                        // starting velocity of every trajectory
    engine::Vector3 g;                        // acceleration of the current trajectory
    int stepCount = 30;                       // trajectory points, each with its marker
    float timeBeteenStep = 2;                 // spacing of the points, in physics steps
    engine::Vector3 addedSpeed;               // car forward x 25
    engine::Vector3 addedForce;               // car forward
    float mass = 1;
    float drag = 0;
    bool isTouch = false;  // a trajectory is aimed and not launched yet
    engine::Ref<engine::Rigidbody> carRig;
    engine::TweenHandle pathTw;
    engine::Ref<Car> car;
    std::vector<engine::Vector3> pointArr;
    float rV3 = 90;                                           // drift angle of the next launch, degrees
    std::vector<engine::Ref<engine::GameObject>> pointLists;  // the markers, one per point

    // The steering of a finger at UI-root x `fingerX`: yaw (degrees), the
    // side acceleration of the curve and the drift angle.
    struct Steering {
        float d = 0;
        float yaw = 0;
        engine::Vector3 g;
        float drift = 90;
    };
    static Steering SteeringFor(float fingerX);

    void Awake() override;
    void Update() override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

private:
    void Aim();
    void Launch();
    void OnPathPlay();
};
