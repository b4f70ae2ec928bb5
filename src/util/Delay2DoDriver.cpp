/*
 * Counts delays down in game time and runs their callbacks. Add puts a shared state into the
 * driver's list and returns a handle to that same state, so Kill takes effect by marking it done.
 * Update steps the list once a frame and is the only place that drops finished or killed entries.
 */
#include "util/Delay2DoDriver.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

float Delay2DoHandle::Value() const {
    if (!state) return 0;
    return std::max(0.f, state->duration - state->elapsed);
}

float Delay2DoHandle::Elapsed() const {
    return state ? std::min(state->elapsed, state->duration) : 0;
}

void Delay2DoHandle::Kill(bool complete) {
    // A second Kill, or one after completion, does nothing, so complete runs at most once.
    if (!IsActive()) return;
    state->done = true;
    auto done = std::move(state->complete);
    state->update = nullptr;
    if (complete && done) done();
}

Delay2DoDriver* Delay2DoDriver::Get() {
    engine::Engine* e = engine::Engine::Current();
    if (!e) {
        engine::Log::Error("Util.Delay2Do: no running engine");
        return nullptr;
    }
    static engine::Ref<Delay2DoDriver> driver;
    // A driver already being destroyed is replaced, since its list goes with it.
    if (Delay2DoDriver* d = driver.Get(); d && !d->IsDestroying()) return d;
    engine::GameObject* go = engine::GameObject::Create(kObjectName);
    Delay2DoDriver* d = go->AddComponent<Delay2DoDriver>();
    driver = d;
    return d;
}

Delay2DoHandle Delay2DoDriver::Add(float time, std::function<void()> complete,
                                   std::function<void(float)> update) {
    auto s = std::make_shared<Delay2DoHandle::State>();
    // A negative time becomes 0 and finishes on the first frame that steps it.
    s->duration = std::max(0.f, time);
    s->startFrame = engine::Time::frameCount();
    s->complete = std::move(complete);
    s->update = std::move(update);
    running.push_back(s);
    return Delay2DoHandle(s);
}

size_t Delay2DoDriver::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(running.begin(), running.end(), [](auto& s) { return !s->done; }));
}

void Delay2DoDriver::Update() {
    const long frame = engine::Time::frameCount();
    const float dt = engine::Time::deltaTime();
    // Callbacks may start new delays (appended, first stepped next frame) or
    // kill others, so walk by index over the ones present now.
    const size_t count = running.size();
    for (size_t i = 0; i < count; ++i) {
        // Copies the pointer: a callback that adds a delay may reallocate the list.
        auto s = running[i];
        if (s->done || s->startFrame >= frame) continue;
        s->elapsed += dt;
        // A little slack so that n frames of duration/n finish on the n-th frame
        // despite float sums landing a hair short.
        bool finished = s->elapsed + 1e-5f >= s->duration;
        // On the last step update gets exactly 0: duration 1 with elapsed 1.02 would otherwise
        // give -0.02.
        if (s->update) s->update(finished ? 0.f : s->duration - s->elapsed);
        // Tests done again because update may have killed this delay.
        if (finished && !s->done) {
            s->done = true;
            auto complete = std::move(s->complete);
            s->update = nullptr;
            if (complete) complete();
        }
    }
    running.erase(std::remove_if(running.begin(), running.end(), [](auto& s) { return s->done; }),
                  running.end());
}
