#pragma once
// Owns and advances every tween of one engine. It is an engine module: each
// frame, after behaviours' Update and the timed routines, it steps the root
// tweens (those not inside a sequence) by the frame's scaled or unscaled time.
//
// Storage: tweens live in slots that are recycled, never freed, while the
// manager lives: a killed tween goes back to its pool at the end of the frame
// it died in. Slots carry a run-wide serial number that TweenHandle checks.

#include <memory>
#include <new>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/tween/Tween.h"

namespace engine {

class Engine;
class Sequence;

class TweenManager : public EngineModule {
public:
    explicit TweenManager(Engine* owner);
    ~TweenManager() override;

    // The manager of Engine::Current(), added to it on first use. Without a
    // running engine: an error and a manager that never advances.
    static TweenManager& Get();
    // Same, but never creates one.
    static TweenManager* Find();

    // Room for this many tweens and sequences; grows past it as needed.
    void SetTweensCapacity(int tweeners, int sequences);

    // A fresh tween of kind T, registered as a root tween.
    template <class T>
    T* Spawn() {
        static_assert(std::is_base_of_v<Tween, T> && std::is_default_constructible_v<T>);
        T* t = static_cast<T*>(Take<T>(typeid(T), &Make<T>));
        Register(t);
        return t;
    }

    // [SECTION] By target or id (root tweens only; nested ones follow their sequence).
    // Each returns how many tweens it acted on.
    int Kill(const TweenId& targetOrId, bool complete = false);
    int KillAll(bool complete = false);
    int Pause(const TweenId& targetOrId);
    int Play(const TweenId& targetOrId);
    int Complete(const TweenId& targetOrId);
    int Restart(const TweenId& targetOrId);
    int PauseAll();
    int PlayAll();
    bool IsTweening(const TweenId& targetOrId, bool alsoCheckIfPlaying = false) const;
    std::vector<Tween*> FindTweens(const TweenId& targetOrId, bool playingOnly = false) const;
    int TotalPlayingTweens() const;
    int TotalActiveTweens() const;
    // The tween behind a handle, when it is still active here.
    Tween* Resolve(TweenHandle handle) const;

    // Multiplies every tween's time, scaled and unscaled alike.
    float timeScale = 1.0f;

    // One step of every root tween; OnUpdate calls it with the engine clock.
    void Update(float scaledDelta, float unscaledDelta);

    void OnUpdate() override;
    void OnEndFrame() override;

private:
    friend class Tween;
    friend class Sequence;
    struct Slot {
        std::unique_ptr<Tween> tween;
        std::type_index type;
        void (*renew)(Tween*);
    };
    struct FreeList {
        std::type_index type;
        std::vector<uint32_t> slots;
    };

    template <class T>
    static Tween* Make() {
        return new T();
    }
    template <class T>
    static void Renew(Tween* t) {
        T* typed = static_cast<T*>(t);
        typed->~T();
        ::new (static_cast<void*>(typed)) T();
    }
    template <class T>
    Tween* Take(std::type_index type, Tween* (*make)()) {
        return TakeSlot(type, make, &Renew<T>);
    }
    Tween* TakeSlot(std::type_index type, Tween* (*make)(), void (*renew)(Tween*));
    void Register(Tween* t);
    void Bury(Tween* t);
    void CompactRoots();
    void Recycle();
    static bool Matches(const Tween* t, const TweenId& key);

    Engine* engine = nullptr;
    std::vector<Slot> slots;
    std::vector<FreeList> freeLists;
    std::vector<Tween*> roots;  // in creation order; dead and nested ones are dropped lazily
    std::vector<Tween*> graveyard;
    bool rootsDirty = false;
};

}  // namespace engine
