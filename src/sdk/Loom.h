#pragma once
// The main-thread dispatcher. Host callbacks arrive on host threads; they only
// queue work here, and the engine runs it on the main thread at the start of
// the next frame (before behaviours' Update, so a frame sees the host's news
// in one piece). Background work items run on a pool, at most MaxThreads at a
// time.
//
// The queues are class-wide rather than per dispatcher: a host thread may post
// before the dispatcher exists or while an engine is being replaced, and it
// must never touch a dispatcher that is going away.

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/EngineModule.h"

class Loom : public engine::EngineModule {
public:
    static constexpr int MaxThreads = 8;

    // The dispatcher of the running engine, made and registered on first use;
    // null when no engine runs. Main thread only.
    static Loom* Current();

    // Any thread. Runs `action` on the main thread in the next frame.
    static void QueueOnMainThread(engine::Action action) { QueueOnMainThread(std::move(action), 0.0f); }
    // Any thread. time 0: next frame; otherwise at the first frame whose game
    // time is not earlier than now + time (a negative time: the next frame).
    static void QueueOnMainThread(engine::Action action, float time);

    // Runs `action` on the pool, waiting (1 ms naps) while MaxThreads items run.
    // An error the item raises is dropped; the count is released in every case.
    static void RunAsync(std::function<void()> action);
    static int RunningWorkItems() { return _numThreads.load(); }
    // Work waiting for the main thread (both queues).
    static size_t PendingCount();

    ~Loom() override;
    void OnFrameBegin() override;
    int Order() const override { return -100; }

private:
    struct DelayedItem {
        double Time;
        engine::Action Action;
    };

    static std::atomic<int> _numThreads;
    static std::atomic<Loom*> _current;
    static std::atomic<bool> _initialized;
    // Game time of the current frame, readable from any thread.
    static std::atomic<double> _now;

    static std::mutex _actionsLock;
    static std::vector<engine::Action> _actions;
    static std::mutex _delayedLock;
    static std::vector<DelayedItem> _delayed;

    std::vector<engine::Action> _currentActions;
    std::vector<DelayedItem> _currentDelayed;
};
