#pragma once
// The player's car: back to the start pose while the player aims, armed when
// the path motion starts, and the judge of the level from its contacts:
// light props make a sound, a "Barrier" hit while moving is a crash (retry
// panel), settling in the exit slot is a win (the economy's end-of-level step).

#include <array>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Template.h"
#include "engine/tween/TweenHandle.h"

class ParkingScript;

class Car : public engine::Behaviour {
public:
    std::shared_ptr<engine::Template> failedEff;  // crash effect on the car (optional)
    std::shared_ptr<engine::Template> huohuaEff;  // sparks at the point of impact (optional)
    std::array<std::shared_ptr<engine::Template>, 2> failedEmojEffs;
    std::array<std::shared_ptr<engine::Template>, 2> successEmojEffs;
    engine::TweenHandle tw;  // the path motion; none until the first launch
    engine::Ref<engine::Rigidbody> carRigidbody;

    static constexpr float ParkDistance = 3.0f;
    // A path that ends short of the slot and of any barrier: how long the car
    // may stand before the level counts as lost.
    static constexpr float RestGrace = 0.3f;

    void Reset();
    using engine::Behaviour::Init;  // the template hook stays callable beside this one
    void Init(engine::TweenHandle motion);
    // The path motion ran to its end (the car is at rest at its last point).
    void OnPathEnded();

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerStay(engine::Collider* other) override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

private:
    bool HasMotion() const { return tw.serial != 0; }
    void SetTrails(bool on);
    void StopTrafficPiece(engine::GameObject* other);
    void PlayPropSound(const std::string& tag);
    void Crash(const engine::Collision& collision);
    void Park(ParkingScript* slot);
    void OnSettled(ParkingScript* slot);
    void OpenRetryPanelLater();
    engine::GameObject* Spawn(const std::shared_ptr<engine::Template>& tpl, engine::Transform* parent);
};
