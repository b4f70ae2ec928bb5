#pragma once
// A scripted component: the hooks the engine calls, and timed routines that
// belong to it (dropped when it is destroyed or its object is deactivated).

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Params.h"

namespace engine {

class Collider;
struct Collision;

struct RoutineHandle {
    uint64_t id = 0;
    bool IsValid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Behaviour : public Component {
public:
    Behaviour();
    ~Behaviour() override;

    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnTriggerEnter(Collider* other) { (void)other; }
    virtual void OnTriggerStay(Collider* other) { (void)other; }
    virtual void OnTriggerExit(Collider* other) { (void)other; }
    // Screens opened with a parameter list get it here.
    virtual void Init(const Params& params) { (void)params; }

    // Waits `seconds` of game time (one frame when 0), then runs `action` once.
    RoutineHandle StartDelay(float seconds, std::function<void()> action);
    // Same, but counted in unscaled time.
    RoutineHandle StartDelayRealtime(float seconds, std::function<void()> action);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

private:
    friend class Engine;
    friend class GameObject;
    bool enabledFlag = true;
    bool awoken = false;
    bool live = false;  // OnEnable has run and OnDisable has not
    bool started = false;
    int updateSlot = -1;  // index in the engine's behaviour list
};

}  // namespace engine
