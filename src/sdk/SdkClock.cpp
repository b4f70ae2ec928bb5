/*
 * Looks up the engine on each call, so the time source follows engine start and stop.
 */
#include "sdk/SdkClock.h"

#include <chrono>

#include "engine/core/Engine.h"

int64_t SdkUtcMillis() {
    if (auto* e = engine::Engine::Current()) return e->wallClock.UtcMillis();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
