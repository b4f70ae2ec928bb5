/*
 * Drives the game frame by frame and controls when objects, routines and modules may change. Tick
 * advances the clocks, runs the fixed steps, hooks, routines and module phases, and carries out
 * queued destruction before rendering. Hooks may add to the lists while they are being walked by
 * index, so removing a behaviour or stopping a routine only blanks its entry; compaction and
 * module sorting wait until the walk is over. Objects awaiting destruction are held by id and
 * looked up again when their turn comes. The Time functions read the current engine's clock and
 * settings.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
Engine* gCurrent = nullptr;
std::chrono::steady_clock::time_point gRealStart = std::chrono::steady_clock::now();
}  // namespace

Engine* Engine::Current() {
    return gCurrent;
}

Engine& Engine::Get() {
    if (!gCurrent) {
        std::fprintf(stderr, "fatal: no engine is running\n");
        std::abort();
    }
    return *gCurrent;
}

Engine::Engine(EngineSettings s) : settings(s), random(s.seed) {
    // Engines nest: each remembers the one it replaced and puts it back when destroyed. They must
    // therefore be destroyed in reverse order of construction, or the current pointer would return
    // to an engine that is gone.
    previous = gCurrent;
    gCurrent = this;
    Input::Reset();
    gRealStart = std::chrono::steady_clock::now();
}

Engine::~Engine() {
    // The scene goes while the modules still exist and this engine is still current, because the
    // teardown hooks may use both and the behaviours' destructors unregister through Current().
    ClearScene();
    // Modules go in reverse order of creation.
    while (!modules.empty()) modules.pop_back();
    gCurrent = previous;
}

void Engine::SortModules() {
    // Stable, so modules with equal Order() keep the sequence they already had.
    std::stable_sort(modules.begin(), modules.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

void Engine::RegisterBehaviour(Behaviour* b) {
    b->updateSlot = static_cast<int>(behaviours.size());
    behaviours.push_back(b);
}

void Engine::UnregisterBehaviour(Behaviour* b) {
    if (b->updateSlot >= 0 && b->updateSlot < static_cast<int>(behaviours.size()) &&
        behaviours[static_cast<size_t>(b->updateSlot)] == b) {
        // Blanked, not erased: erasing would shift later entries under a running loop and make
        // their updateSlot values wrong. The slot test above also ignores a behaviour this engine
        // does not hold.
        behaviours[static_cast<size_t>(b->updateSlot)] = nullptr;
        behavioursDirty = true;
    }
    b->updateSlot = -1;
}

void Engine::Tick(float dt) {
    if (dt < 0) dt = 0;
    ticking = true;
    Input::BeginFrame();
    clock.unscaledDeltaTime = dt;
    clock.deltaTime = dt * clock.timeScale;
    clock.time += clock.deltaTime;
    clock.unscaledTime += dt;
    if (settings.virtualTime) {
        // Adds the unscaled dt, so this clock depends on the frames alone and keeps moving when
        // timeScale is 0.
        clock.realtimeSinceStartup += dt;
    } else {
        clock.realtimeSinceStartup =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - gRealStart).count();
    }
    ++clock.frameCount;
    if (wallClock.IsVirtual()) wallClock.Advance(dt);

    ForEachModule([](EngineModule& m) { m.OnFrameBegin(); });
    RunFixedSteps();

    // Start for everything that became live since the last frame, then Update.
    for (size_t i = 0; i < behaviours.size(); ++i) {
        Behaviour* b = behaviours[i];
        if (b && b->live && !b->started) {
            // The size is read again on each pass of this loop, so a behaviour that goes live
            // during another's Start is started in this same frame.
            b->started = true;
            b->Start();
        }
    }
    // Behaviours added from here on lie beyond the count or are not yet started, so their first
    // Start and Update come next frame.
    size_t count = behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        if (b && b->live && b->started) b->Update();
    }
    RunRoutines();
    ForEachModule([](EngineModule& m) { m.OnUpdate(); });
    count = behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        if (b && b->live && b->started) b->LateUpdate();
    }
    ForEachModule([](EngineModule& m) { m.OnLateUpdate(); });

    if (!delayedDestroy.empty()) {
        for (auto it = delayedDestroy.begin(); it != delayedDestroy.end();) {
            // The due time is in scaled time, so a timeScale of 0 holds these back. The tolerance
            // keeps rounding error from costing an extra frame.
            if (clock.time + 1e-9 >= it->due) {
                if (Object* o = Object::Lookup(it->id)) QueueDestroy(o);
                it = delayedDestroy.erase(it);
            } else {
                ++it;
            }
        }
    }
    FlushDestroyQueue();
    ForEachModule([](EngineModule& m) { m.OnEndFrame(); });
    ForEachModule([](EngineModule& m) { m.OnRender(); });

    ticking = false;
    if (modulesDirty) {
        SortModules();
        modulesDirty = false;
    }
    if (behavioursDirty) {
        // No loop is walking the list now, so the blanks can go. Each survivor's slot is
        // rewritten, since UnregisterBehaviour finds entries by it.
        behaviours.erase(std::remove(behaviours.begin(), behaviours.end(), nullptr), behaviours.end());
        for (size_t i = 0; i < behaviours.size(); ++i) behaviours[i]->updateSlot = static_cast<int>(i);
        behavioursDirty = false;
    }
}

void Engine::Run(int frames, float dt) {
    for (int i = 0; i < frames && !quitRequested; ++i) Tick(dt);
}

void Engine::RunFixedSteps() {
    const float step = settings.fixedDeltaTime;
    // The cap bounds the catch-up after a long frame: from an empty accumulator, a 1 s frame adds
    // 0.3333 s and runs 16 steps of 0.02 s. The rest of a step carries over to the next frame. The
    // step must be above 0, as subtracting it is what ends the loop.
    fixedAccumulator += std::min(clock.deltaTime, settings.maximumDeltaTime);
    // A small tolerance keeps 1/60 s frames from drifting a step late.
    while (fixedAccumulator + 1e-7 >= step) {
        fixedAccumulator -= step;
        clock.inFixedStep = true;
        clock.fixedTime += step;
        size_t count = behaviours.size();
        for (size_t i = 0; i < count; ++i) {
            Behaviour* b = behaviours[i];
            if (b && b->live) b->FixedUpdate();
        }
        ForEachModule([step](EngineModule& m) { m.OnFixedStep(step); });
        clock.inFixedStep = false;
    }
}

RoutineHandle Engine::StartRoutine(Behaviour* owner, float seconds, std::function<void()> action,
                                   bool unscaled) {
    // On an inactive object the action is dropped and the handle returned has id 0, which
    // IsValid() reports as false.
    if (!owner || !owner->gameObject || !owner->gameObject->activeInHierarchy()) return {};
    Routine r;
    r.id = nextRoutineId++;
    r.owner = owner;
    r.unscaled = unscaled;
    // Negative waits count as 0. With a wait of 0 the routine is due at once, but the startFrame
    // test holds it until the next frame.
    r.due = (unscaled ? clock.unscaledTime : clock.time) + std::max(0.0f, seconds);
    r.startFrame = clock.frameCount;
    r.action = std::move(action);
    routines.push_back(std::move(r));
    return {routines.back().id};
}

void Engine::StopRoutine(RoutineHandle handle) {
    if (!handle.IsValid()) return;
    // Only the action is cleared, because this may be called from an action that RunRoutines is
    // running; the entry is erased at the end of that pass.
    for (auto& r : routines)
        if (r.id == handle.id) r.action = nullptr;
}

void Engine::StopRoutines(Behaviour* owner) {
    for (auto& r : routines)
        if (r.owner.Get() == owner) r.action = nullptr;
}

void Engine::RunRoutines() {
    if (routines.empty()) return;
    // Routines started while these run wait for the next frame (startFrame test).
    size_t count = routines.size();
    for (size_t i = 0; i < count; ++i) {
        Routine& r = routines[i];
        if (!r.action) continue;
        Behaviour* owner = r.owner.Get();
        // Deactivating the object ends its routines for good once this check sees it; reactivating
        // it later does not bring them back. Disabling just the behaviour does not stop them.
        if (!owner || !owner->gameObject || !owner->gameObject->activeInHierarchy() ||
            owner->IsDestroying()) {
            r.action = nullptr;
            continue;
        }
        double now = r.unscaled ? clock.unscaledTime : clock.time;
        if (clock.frameCount > r.startFrame && now + 1e-9 >= r.due) {
            auto action = std::move(r.action);
            // A moved-from std::function may still hold something, so it is cleared explicitly to
            // mark the entry as finished.
            r.action = nullptr;
            action();  // may push to `routines`; `r` is not used after this
        }
    }
    routines.erase(
        std::remove_if(routines.begin(), routines.end(), [](const Routine& r) { return !r.action; }),
        routines.end());
}

void Engine::QueueDestroy(Object* object) {
    if (!object || object->destroying) return;
    if (object->As<Transform>()) {
        Log::Error("Destroying the transform component is not permitted; destroy the game object instead.");
        return;
    }
    // The flag makes a repeated request a no-op, so an object enters the queue once.
    object->destroying = true;
    destroyQueue.push_back(object->Id());
}

void Engine::QueueDestroyAfter(Object* object, float seconds) {
    delayedDestroy.push_back({object->Id(), clock.time + seconds});
}

void Engine::FlushDestroyQueue() {
    // OnDestroy hooks may destroy more; keep going until nothing is left.
    while (!destroyQueue.empty()) {
        std::vector<ObjectId> batch;
        // Swapping leaves destroyQueue free to take what the hooks queue, while this batch stays
        // unchanged. Lookup by id skips an object that already went with its parent.
        batch.swap(destroyQueue);
        for (ObjectId id : batch)
            if (Object* o = Object::Lookup(id)) DestroyNow(o);
    }
}

namespace {
void CollectTree(GameObject* g, std::vector<Ref<Behaviour>>& out) {
    for (auto& c : g->Components())
        if (auto* b = c->As<Behaviour>()) out.emplace_back(b);
    for (auto& child : g->Children()) CollectTree(child.get(), out);
}
}  // namespace

void Engine::DestroyNow(Object* object) {
    if (auto* go = object->As<GameObject>()) {
        Ref<GameObject> self(go);
        // Weak references, because a hook may delete behaviours further down the list. The whole
        // tree gets OnDisable before the first OnDestroy, so OnDestroy hooks find their neighbours
        // still allocated unless a hook deleted them.
        std::vector<Ref<Behaviour>> list;
        CollectTree(go, list);
        for (auto& ref : list) {
            if (Behaviour* b = ref.Get(); b && b->live) {
                // Cleared before the hook, so a nested teardown does not run OnDisable twice.
                b->live = false;
                b->OnDisable();
            }
        }
        for (auto& ref : list) {
            if (Behaviour* b = ref.Get(); b && b->awoken) {
                b->awoken = false;
                b->OnDestroy();
            }
        }
        // The hooks may have deleted the object itself, so it is fetched again before use.
        go = self.Get();
        if (!go) return;
        for (auto& c : go->Components()) c->OnDetached();
        // Ownership moves out of the parent first, then the reset deletes the object.
        std::unique_ptr<GameObject> owned = go->DetachFromParent();
        owned.reset();
        return;
    }
    if (auto* comp = object->As<Component>()) {
        Ref<Component> self(comp);
        if (auto* b = comp->As<Behaviour>()) {
            if (b->live) {
                b->live = false;
                b->OnDisable();
            }
            if (b->awoken) {
                b->awoken = false;
                b->OnDestroy();
            }
        }
        comp = self.Get();
        if (!comp || !comp->gameObject) return;
        comp->OnDetached();
        auto& list = comp->gameObject->components;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == comp) {
                // Erasing the owning entry deletes the component, so the loop must stop here.
                list.erase(it);
                break;
            }
        }
    }
}

GameObject* Engine::FindRoot(std::string_view name) const {
    for (auto& r : roots)
        if (r->name == name) return r.get();
    return nullptr;
}

void Engine::ClearScene() {
    while (!roots.empty()) {
        GameObject* last = roots.back().get();
        DestroyNow(last);
        // DestroyNow detaches it; guard against an OnDestroy re-adding a root forever.
        if (!roots.empty() && roots.back().get() == last) roots.pop_back();
    }
    // Drops whatever the teardown hooks queued or started, so none of it reaches the next scene.
    destroyQueue.clear();
    delayedDestroy.clear();
    routines.clear();
}

void Engine::SetPaused(bool paused) {
    // The count is fixed first: behaviours registered by a hook are not told, and entries blanked
    // by one are skipped.
    size_t count = behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        if (b && b->live) b->OnApplicationPause(paused);
    }
}

void Engine::Quit() {
    if (quitRequested) return;
    size_t count = behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours[i];
        if (b && b->live) b->OnApplicationQuit();
    }
    // Run tests this before each frame, so a quit requested mid-frame lets that frame finish.
    quitRequested = true;
    if (onQuit) onQuit();
}

// Unlike Get(), these functions work without an engine and answer with neutral defaults, such as 0
// for times and 1 for the scale.
float Time::deltaTime() {
    return Engine::Current() ? Engine::Current()->clock.deltaTime : 0.0f;
}
float Time::unscaledDeltaTime() {
    return Engine::Current() ? Engine::Current()->clock.unscaledDeltaTime : 0.0f;
}
float Time::time() {
    return Engine::Current() ? static_cast<float>(Engine::Current()->clock.time) : 0.0f;
}
float Time::unscaledTime() {
    return Engine::Current() ? static_cast<float>(Engine::Current()->clock.unscaledTime) : 0.0f;
}
float Time::realtimeSinceStartup() {
    return Engine::Current() ? static_cast<float>(Engine::Current()->clock.realtimeSinceStartup) : 0.0f;
}
float Time::fixedDeltaTime() {
    return Engine::Current() ? Engine::Current()->settings.fixedDeltaTime : 0.02f;
}
long Time::frameCount() {
    return Engine::Current() ? Engine::Current()->clock.frameCount : 0;
}
float Time::timeScale() {
    return Engine::Current() ? Engine::Current()->clock.timeScale : 1.0f;
}

}  // namespace engine
