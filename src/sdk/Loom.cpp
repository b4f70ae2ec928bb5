/*
 * Moves work between threads: queued actions wait in two class-wide lists until OnFrameBegin runs
 * them, and RunAsync sends work the other way, to a pool. Each list has its own mutex, which is
 * held only while items are moved and not while they run. The atomic frame time lets
 * QueueOnMainThread compute a due time without touching the engine.
 */
#include "sdk/Loom.h"

#include <chrono>
#include <exception>
#include <memory>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/ThreadPool.h"

std::atomic<int> Loom::_numThreads{0};
std::atomic<Loom*> Loom::_current{nullptr};
std::atomic<bool> Loom::_initialized{false};
std::atomic<double> Loom::_now{0.0};
std::mutex Loom::_actionsLock;
std::vector<engine::Action> Loom::_actions;
std::mutex Loom::_delayedLock;
std::vector<Loom::DelayedItem> Loom::_delayed;

namespace {
ThreadPool& Pool() {
    // Made on first use; joined at process exit after the queue drains.
    static ThreadPool pool(Loom::MaxThreads);
    return pool;
}

void RunGuarded(const engine::Action& action) {
    // One failing host callback must not starve the others of its frame.
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Loom: a queued action failed: ") + e.what());
    } catch (...) {
        engine::Log::Error("Loom: a queued action failed");
    }
}
}  // namespace

Loom* Loom::Current() {
    if (Loom* l = _current.load()) return l;
    engine::Engine* e = engine::Engine::Current();
    if (!e) return nullptr;
    if (Loom* existing = e->GetModule<Loom>()) {
        _current.store(existing);
        return existing;
    }
    // The time is set before the dispatcher is registered, so delays queued before its first frame
    // count from this engine's clock.
    _now.store(e->clock.time);
    Loom* l = e->AddModule<Loom>();
    _current.store(l);
    _initialized.store(true);
    return l;
}

Loom::~Loom() {
    Loom* self = this;
    // Clears the pointer only if it still names this object, so a newer dispatcher stays
    // registered.
    _current.compare_exchange_strong(self, nullptr);
    // What was queued for this engine's frames dies with it; a later engine
    // starts clean.
    {
        std::lock_guard lock(_actionsLock);
        _actions.clear();
    }
    std::lock_guard lock(_delayedLock);
    _delayed.clear();
}

void Loom::QueueOnMainThread(engine::Action action, float time) {
    if (time == 0.0f) {
        std::lock_guard lock(_actionsLock);
        _actions.push_back(std::move(action));
        return;
    }
    std::lock_guard lock(_delayedLock);
    // With a frame time of 10.0, a delay of 2.5 is due at 12.5, and a delay of -1 is due at 9.0,
    // so it is taken at the next frame.
    _delayed.push_back({_now.load() + time, std::move(action)});
}

void Loom::RunAsync(std::function<void()> action) {
    Current();
    // A strict bound: claim a slot only when one is free.
    int running = _numThreads.load();
    for (;;) {
        if (running >= MaxThreads) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            running = _numThreads.load();
            continue;
        }
        // When another thread changed the count first, the exchange fails and reloads running, and
        // the limit is tested again.
        if (_numThreads.compare_exchange_weak(running, running + 1)) break;
    }
    Pool().Submit([action = std::move(action)] {
        try {
            action();
        } catch (...) {
        }
        _numThreads.fetch_sub(1);
    });
}

// The locks are taken one after the other, so the sum is not a single snapshot. Actions already
// taken by OnFrameBegin are not counted.
size_t Loom::PendingCount() {
    size_t n;
    {
        std::lock_guard lock(_actionsLock);
        n = _actions.size();
    }
    std::lock_guard lock(_delayedLock);
    return n + _delayed.size();
}

void Loom::OnFrameBegin() {
    engine::Engine* e = engine::Engine::Current();
    double now = e ? e->clock.time : _now.load();
    _now.store(now);

    {
        std::lock_guard lock(_actionsLock);
        _currentActions.clear();
        // Swapping under the lock and running after it lets an action queue more work without
        // deadlock; immediate work it adds waits for the next frame.
        _currentActions.swap(_actions);
    }
    for (auto& a : _currentActions) RunGuarded(a);
    _currentActions.clear();

    {
        std::lock_guard lock(_delayedLock);
        _currentDelayed.clear();
        std::vector<DelayedItem> later;
        for (auto& item : _delayed) {
            // Due items run in the order they were queued, not by due time.
            if (item.Time <= now)
                _currentDelayed.push_back(std::move(item));
            else
                later.push_back(std::move(item));
        }
        _delayed.swap(later);
    }
    for (auto& d : _currentDelayed) RunGuarded(d.Action);
    _currentDelayed.clear();
}
