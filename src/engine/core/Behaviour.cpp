/*
 * Keeps a behaviour's enabled flag in step with its OnEnable and OnDisable hooks, and hands its
 * timed routines to the running engine, which stores them.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Behaviour::Behaviour() = default;

// Asks Current() instead of Get(), because Get() aborts when no engine is left.
Behaviour::~Behaviour() {
    if (Engine* e = Engine::Current()) e->UnregisterBehaviour(this);
}

void Behaviour::SetEnabled(bool value) {
    if (enabledFlag == value) return;
    enabledFlag = value;
    if (!awoken || !gameObject) return;
    bool wantLive = value && gameObject->activeInHierarchy() && !IsDestroying();
    if (wantLive && !live) {
        // Set before the hook runs, so a SetEnabled(false) made inside OnEnable finds a live
        // behaviour and gets its OnDisable.
        live = true;
        OnEnable();
    } else if (!wantLive && live) {
        live = false;
        OnDisable();
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return live;
}

RoutineHandle Behaviour::StartDelay(float seconds, std::function<void()> action) {
    return Engine::Get().StartRoutine(this, seconds, std::move(action), false);
}

RoutineHandle Behaviour::StartDelayRealtime(float seconds, std::function<void()> action) {
    return Engine::Get().StartRoutine(this, seconds, std::move(action), true);
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    Engine::Get().StopRoutine(handle);
}

void Behaviour::StopAllRoutines() {
    Engine::Get().StopRoutines(this);
}

}  // namespace engine
