#pragma once
// The one Engine object: owns the scene, the clocks, the generator, the timed
// routines and the modules, and runs the frame loop:
//   input -> fixed steps of 0.02 s (FixedUpdate, modules' physics) -> Update
//   -> timed routines -> modules' OnUpdate (tweens) -> LateUpdate
//   -> destroy queue -> modules' OnEndFrame -> render.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EngineModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"

namespace engine {

struct EngineSettings {
    float fixedDeltaTime = 0.02f;         // seconds per physics step
    float maximumDeltaTime = 0.3333333f;  // longest frame the fixed loop catches up on
    uint32_t seed = 0x2545F491u;
    bool virtualTime = true;  // realtimeSinceStartup follows frame time, not the OS clock
};

class Engine {
public:
    explicit Engine(EngineSettings settings = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine (the last one constructed that still lives).
    static Engine* Current();
    static Engine& Get();

    EngineSettings settings;
    Clock clock;
    WallClock wallClock;
    Random random;
    int targetFrameRate = -1;

    // One frame of `dt` seconds of real (unscaled) time.
    void Tick(float dt);
    // Runs n frames of dt each.
    void Run(int frames, float dt);

    // Application lifecycle as the phone engine reports it.
    void SetPaused(bool paused);  // OnApplicationPause on every live behaviour
    void Quit();                  // OnApplicationQuit on every behaviour, then quit flag
    bool QuitRequested() const { return quitRequested; }
    // Run when the game asks to quit (platform closes the window / ends the loop).
    std::function<void()> onQuit;

    // Modules.
    template <class M, class... Args>
    M* AddModule(Args&&... args) {
        auto m = std::make_unique<M>(std::forward<Args>(args)...);
        M* raw = m.get();
        modules.push_back(std::move(m));
        // A module added from inside a phase (the first tween made by a contact
        // report, say) joins at the end of the list and is put in order when the
        // frame is over, so the loops walking the list never see it move.
        if (ticking)
            modulesDirty = true;
        else
            SortModules();
        return raw;
    }
    template <class M>
    M* GetModule() const {
        for (auto& m : modules)
            if (auto* t = m->template As<M>()) return t;
        return nullptr;
    }

    // Scene roots.
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots; }
    GameObject* FindRoot(std::string_view name) const;
    // Destroys every root now (end of a test, or a scene reload).
    void ClearScene();

    // Timed routines.
    RoutineHandle StartRoutine(Behaviour* owner, float seconds, std::function<void()> action, bool unscaled);
    void StopRoutine(RoutineHandle handle);
    void StopRoutines(Behaviour* owner);
    size_t RoutineCount() const { return routines.size(); }

    // Destruction (Object::Destroy lands here).
    void QueueDestroy(Object* object);
    void QueueDestroyAfter(Object* object, float seconds);
    void FlushDestroyQueue();

    // While above 0, new behaviours are not woken (a template is being built).
    void SuspendAwake() { ++awakeSuspended; }
    void ResumeAwake() { --awakeSuspended; }
    bool AwakeSuspended() const { return awakeSuspended > 0; }

    // Behaviour registry (used by GameObject).
    void RegisterBehaviour(Behaviour* b);
    void UnregisterBehaviour(Behaviour* b);

private:
    friend class GameObject;
    void SortModules();
    template <class F>
    void ForEachModule(F&& f) {
        for (size_t i = 0; i < modules.size(); ++i) f(*modules[i]);
    }
    void RunFixedSteps();
    void RunRoutines();
    void DestroyNow(Object* object);

    struct Routine {
        uint64_t id;
        Ref<Behaviour> owner;
        double due;  // in the clock it counts in
        bool unscaled;
        long startFrame;  // a routine never runs in the frame it was started
        std::function<void()> action;
    };
    struct DelayedDestroy {
        ObjectId id;
        double due;
    };

    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<std::unique_ptr<EngineModule>> modules;
    std::vector<Behaviour*> behaviours;
    bool behavioursDirty = false;
    std::vector<Routine> routines;
    uint64_t nextRoutineId = 1;
    std::vector<ObjectId> destroyQueue;
    std::vector<DelayedDestroy> delayedDestroy;
    double fixedAccumulator = 0;
    int awakeSuspended = 0;
    bool quitRequested = false;
    bool ticking = false;
    bool modulesDirty = false;
    Engine* previous = nullptr;
};

}  // namespace engine
