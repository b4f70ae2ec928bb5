/*
 * Hands a one-time task to a behaviour's own delay routine, or returns an empty handle.
 */
#include "app/Timer.h"

#include "engine/core/GameObject.h"

engine::Ref<engine::Behaviour> Timer::behaviour;

engine::RoutineHandle Timer::Schedule(engine::Behaviour* b, float delay, Task task) {
    // Remembered even when the task is then dropped; a null argument clears it.
    behaviour = b;
    if (!b || !b->gameObject || !b->gameObject->activeInHierarchy()) return {};
    return b->StartDelay(delay, std::move(task));
}
