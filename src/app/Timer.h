#pragma once
// Runs a task once after a delay on a scene behaviour; the task dies with the
// behaviour's object (destroyed or deactivated before the delay ends).

#include <functional>

#include "engine/core/Behaviour.h"

class Timer {
public:
    using Task = std::function<void()>;
    static engine::Ref<engine::Behaviour> behaviour;
    // delay 0 waits one frame; an inactive behaviour drops the task.
    static engine::RoutineHandle Schedule(engine::Behaviour* behaviour, float delay, Task task);
};
