#pragma once
// One running animation: a tweener over a value, a path, a shake or a sequence
// of other tweens. Tweens are made by TweenManager / DOTween and owned by the
// manager; the setters are fluent:
//
//   DOMove(t, {0, 2, 0}, 0.5f)->SetEase(Ease::OutBack)->SetDelay(0.2f)->OnComplete([] { ... });
//
// Lifetime: a Tween* is safe to use while the tween is active and for the rest
// of the frame in which it was killed. Its memory is then recycled for a later
// tween (never freed while the manager lives, so a stale pointer cannot crash,
// but it may reach someone else's tween). Anything kept across frames — a
// field like `pathTw` — should be a TweenHandle, which knows when its tween
// has gone.
//
// Timing: a tween starts counting on the frame after it was made (like a timed
// routine), after its delay; it reads its start value when it first runs.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class TweenManager;
class Sequence;

class Tween {
public:
    Tween() = default;
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // [SECTION] Settings. Those that shape the timeline (delay, loops, ease,
    // relative, speed based, From) belong before the tween starts.
    Tween* SetId(TweenId newId);
    // The engine object the tween animates; looked up every step, and when it
    // is gone the tween is killed quietly (OnKill runs, OnComplete does not).
    Tween* SetTarget(Object* newTarget);
    // Keeps the amplitude/overshoot and period already set.
    Tween* SetEase(Ease newEase);
    Tween* SetEase(Ease newEase, float overshootOrAmplitude);
    Tween* SetEase(Ease newEase, float amplitude, float newPeriod);
    Tween* SetEase(EaseFunction function);
    Tween* SetDelay(float seconds);
    // -1 loops for ever. Keeps the loop type already set.
    Tween* SetLoops(int count);
    Tween* SetLoops(int count, LoopType type);
    // The end value is taken as an offset from the start value.
    Tween* SetRelative(bool relative = true);
    // The duration argument becomes units (or degrees) per second.
    Tween* SetSpeedBased(bool speedBased = true);
    Tween* SetUpdate(UpdateType type);
    Tween* SetUpdate(bool ignoreTimeScale);
    Tween* SetTimeScale(float scale);
    // false keeps a completed tween alive (it can be restarted) until killed.
    Tween* SetAutoKill(bool autoKill = true);
    Tween* SetLink(Object* gameObjectOrComponent, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy);
    // Runs from the given end value to the current one: the target jumps to
    // the given value now. Relative: from current + value.
    Tween* From(bool relative = false);

    Tween* OnPlay(TweenCallback callback);          // first start after the delay, and each resume
    Tween* OnStart(TweenCallback callback);         // once, on the first step after the delay
    Tween* OnUpdate(TweenCallback callback);        // after every step that moved it
    Tween* OnStepComplete(TweenCallback callback);  // at the end of every loop
    Tween* OnComplete(TweenCallback callback);      // when the last loop ends
    Tween* OnKill(TweenCallback callback);          // when it dies, for whatever reason
    Tween* OnPause(TweenCallback callback);

    // [SECTION] Control. Tweens inside a sequence are driven by it and ignore
    // these (with a warning).
    Tween* Play();
    Tween* Pause();
    void TogglePause();
    void Restart(bool includeDelay = true);
    // Jumps to the end and fires OnComplete (nothing for infinite loops). For a
    // sequence, `withCallbacks` also runs the callbacks it jumps over.
    void Complete(bool withCallbacks = false);
    // `complete` first completes (except infinite loops, which are only killed).
    void Kill(bool complete = false);
    // To a time in seconds, loops included; pauses unless andPlay.
    void Goto(float to, bool andPlay = false);

    // [SECTION] Queries.
    bool IsActive() const { return active; }
    bool IsPlaying() const { return active && playing; }
    bool IsComplete() const { return complete; }
    bool IsNested() const { return parent != nullptr; }
    bool HasStarted() const { return startupDone; }
    // Seconds played, delay excluded.
    float Elapsed(bool includeLoops = true) const;
    // -1 for infinite loops when includeLoops. Speed-based tweens know theirs once started.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const { return completedLoops; }
    int Loops() const { return loops; }
    float Delay() const { return delay; }
    Ease GetEase() const { return ease; }
    float Amplitude() const { return amplitude; }
    float Period() const { return period; }
    const TweenId& Id() const { return id; }
    Object* Target() const { return Object::Lookup(target); }
    ObjectId TargetId() const { return target; }
    TweenHandle Handle() const { return {slot, serial}; }

    float timeScale = 1.0f;  // per-tween speed multiplier

protected:
    friend class TweenManager;
    friend class Sequence;
    friend class DOTween;

    enum class GotoMode : uint8_t {
        Update,    // normal play: every callback
        Goto,      // a jump: OnUpdate and OnComplete only
        Complete,  // Complete(): as Goto; sequences skip their own callbacks unless asked
        Rewind,    // back to the start: no callbacks
    };
    struct Progress {
        double prevPosition;
        int prevLoops;
        GotoMode mode;
    };

    // Frame times are floats; a loop boundary missed by less than this counts as
    // reached, so 60 frames of 1/60 s finish a one-second tween on frame 60.
    static constexpr double kTimeEpsilon = 1e-6;

    // Reads start values and works out a speed-based duration. False when the
    // tween cannot run (bad arguments); it is then killed.
    virtual bool Startup() { return true; }
    // Writes the state at (position, completedLoops). The default evaluates the
    // ease for the loop and calls ApplyValue.
    virtual void ApplyProgress(const Progress& progress);
    // eased: fraction along the loop; incremental: loops to add for Incremental.
    virtual void ApplyValue(float eased, int incremental) {
        (void)eased;
        (void)incremental;
    }
    virtual bool DoFrom(bool relative);
    // Units to travel for a speed-based duration; below 0 when not supported.
    virtual float SpeedDistance() const { return -1; }
    virtual void OnKilled() {}
    virtual bool IsSequence() const { return false; }
    void Step(const Progress& progress);

    // The loop the state belongs to and the position inside it; the end of the
    // last loop belongs to that loop, not to the next.
    void LoopPhase(int& loopIndex, double& local) const;
    // Forced inline: every step of every tween asks it, and a call passing the
    // values through memory costs a moving tween more than the arithmetic.
    [[gnu::always_inline]] float EasedAt(double local, bool backwards) const {
        if (duration <= 0) return backwards ? 0.0f : 1.0f;
        double t = backwards ? duration - local : local;
        float time = static_cast<float>(std::clamp(t, 0.0, static_cast<double>(duration)));
        if (ease == Ease::Custom && customEase) return customEase(time, duration, amplitude, period);
        return Easing::Evaluate(ease, time, duration, amplitude, period);
    }
    // playing, delayComplete, startupDone, playedOnce and not startupFailed, in
    // one load of the flag bytes from `active` on (each bool is stored as 0 or
    // 1; Tween.cpp checks the order).
    bool SteadyFlags() const {
        uint64_t flags;
        std::memcpy(&flags, &active, sizeof flags);
        constexpr uint64_t kMask = 0xffffffffff00, kSteady = 0x010001010100;
        return (flags & kMask) == kSteady;
    }
    bool TargetAlive() const { return target.IsNone() || Object::Lookup(target) != nullptr; }
    bool IsBackwards(int loopIndex) const { return loopType == LoopType::Yoyo && (loopIndex & 1); }

    // Where dt more seconds take a tween of positive duration: the position in
    // its loop and the loops done, before the cap of its loop count.
    void Ahead(double dt, double& to, int& toLoops) const {
        to = position + dt;
        toLoops = completedLoops;
        if (to + kTimeEpsilon >= duration) {
            double n = std::floor((to + kTimeEpsilon) / duration);
            n = std::min(n, 1e6);
            toLoops += static_cast<int>(n);
            to = std::max(0.0, to - n * duration);
        }
    }
    // Root tweens: one frame of dt seconds (already picked scaled or unscaled).
    void Advance(double dt);
    // Returns false when the tween died on the way.
    // targetChecked: the caller has just found the target alive and nothing
    // outside has run since, so unless a callback runs first it is not looked up again.
    bool GotoInternal(double toPosition, int toLoops, GotoMode mode, bool targetChecked = false);
    // Inline checks for what a running tween's step nearly always finds (started;
    // no callback set), so that the step pays for no call.
    bool EnsureStartup() { return startupDone ? !startupFailed : StartupNow(); }
    bool StartupNow();
    bool CheckLink();
    void KillInternal();
    // False when the callback killed us.
    bool Fire(const TweenCallback& callback) { return callback ? FireNow(callback) : active; }
    bool FireNow(const TweenCallback& callback);
    bool WarnNested(const char* what) const;
    bool RefuseAfterStart(const char* what) const;

    // What every step of a running tween reads comes first, packed into the
    // object's first cache lines (after timeScale above): the manager walks
    // hundreds of tweens a frame, and each line it misses costs more than the
    // arithmetic. Settings and callbacks that a step seldom reads follow.
    bool active = true;
    bool playing = true;
    bool delayComplete = true;
    bool startupDone = false;
    bool startupFailed = false;
    bool playedOnce = false;
    bool complete = false;
    bool autoKill = true;
    // How a step writes its value: through the virtual ApplyProgress, or
    // directly for a kind the step knows (see MoveTween.h).
    enum class StepKind : uint8_t { Generic, TransformMove };
    StepKind stepKind = StepKind::Generic;
    UpdateType updateType = UpdateType::Normal;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    int loops = 1;
    float duration = 0;
    float amplitude = Easing::kDefaultOvershoot;
    float period = Easing::kDefaultPeriod;
    int completedLoops = 0;
    double position = 0;  // inside the current loop
    long createdFrame = 0;
    Sequence* parent = nullptr;
    ObjectId target;
    ObjectId link;
    TweenCallback onUpdate;
    TweenCallback onStepComplete;  // asked on each step that ends a loop

    // Identity and bookkeeping (set by the manager).
    TweenManager* manager = nullptr;
    uint64_t serial = 0;
    uint32_t slot = 0;

    float delay = 0;
    TweenId id;
    EaseFunction customEase;
    double elapsedDelay = 0;
    LinkBehaviour linkBehaviour = LinkBehaviour::KillOnDestroy;
    bool linkPausedIt = false;
    bool relative = false;
    bool speedBased = false;
    bool fromApplied = false;
    bool completeWithCallbacks = false;

    TweenCallback onPlay, onStart, onComplete, onKill, onPause;
};

// Re-declares the fluent setters in a subclass so a chain keeps the subclass
// type: DOTween::Sequence()->SetLoops(-1)->Append(...).
#define SD_TWEEN_FLUENT(Self)                                                  \
    Self* SetId(TweenId v) {                                                   \
        return static_cast<Self*>(Tween::SetId(std::move(v)));                 \
    }                                                                          \
    Self* SetTarget(Object* v) {                                               \
        return static_cast<Self*>(Tween::SetTarget(v));                        \
    }                                                                          \
    Self* SetEase(Ease e) {                                                    \
        return static_cast<Self*>(Tween::SetEase(e));                          \
    }                                                                          \
    Self* SetEase(Ease e, float a) {                                           \
        return static_cast<Self*>(Tween::SetEase(e, a));                       \
    }                                                                          \
    Self* SetEase(Ease e, float a, float p) {                                  \
        return static_cast<Self*>(Tween::SetEase(e, a, p));                    \
    }                                                                          \
    Self* SetEase(EaseFunction f) {                                            \
        return static_cast<Self*>(Tween::SetEase(std::move(f)));               \
    }                                                                          \
    Self* SetDelay(float v) {                                                  \
        return static_cast<Self*>(Tween::SetDelay(v));                         \
    }                                                                          \
    Self* SetLoops(int n) {                                                    \
        return static_cast<Self*>(Tween::SetLoops(n));                         \
    }                                                                          \
    Self* SetLoops(int n, LoopType t) {                                        \
        return static_cast<Self*>(Tween::SetLoops(n, t));                      \
    }                                                                          \
    Self* SetRelative(bool v = true) {                                         \
        return static_cast<Self*>(Tween::SetRelative(v));                      \
    }                                                                          \
    Self* SetSpeedBased(bool v = true) {                                       \
        return static_cast<Self*>(Tween::SetSpeedBased(v));                    \
    }                                                                          \
    Self* SetUpdate(UpdateType v) {                                            \
        return static_cast<Self*>(Tween::SetUpdate(v));                        \
    }                                                                          \
    Self* SetUpdate(bool v) {                                                  \
        return static_cast<Self*>(Tween::SetUpdate(v));                        \
    }                                                                          \
    Self* SetTimeScale(float v) {                                              \
        return static_cast<Self*>(Tween::SetTimeScale(v));                     \
    }                                                                          \
    Self* SetAutoKill(bool v = true) {                                         \
        return static_cast<Self*>(Tween::SetAutoKill(v));                      \
    }                                                                          \
    Self* SetLink(Object* o, LinkBehaviour b = LinkBehaviour::KillOnDestroy) { \
        return static_cast<Self*>(Tween::SetLink(o, b));                       \
    }                                                                          \
    Self* From(bool v = false) {                                               \
        return static_cast<Self*>(Tween::From(v));                             \
    }                                                                          \
    Self* OnPlay(TweenCallback c) {                                            \
        return static_cast<Self*>(Tween::OnPlay(std::move(c)));                \
    }                                                                          \
    Self* OnStart(TweenCallback c) {                                           \
        return static_cast<Self*>(Tween::OnStart(std::move(c)));               \
    }                                                                          \
    Self* OnUpdate(TweenCallback c) {                                          \
        return static_cast<Self*>(Tween::OnUpdate(std::move(c)));              \
    }                                                                          \
    Self* OnStepComplete(TweenCallback c) {                                    \
        return static_cast<Self*>(Tween::OnStepComplete(std::move(c)));        \
    }                                                                          \
    Self* OnComplete(TweenCallback c) {                                        \
        return static_cast<Self*>(Tween::OnComplete(std::move(c)));            \
    }                                                                          \
    Self* OnKill(TweenCallback c) {                                            \
        return static_cast<Self*>(Tween::OnKill(std::move(c)));                \
    }                                                                          \
    Self* OnPause(TweenCallback c) {                                           \
        return static_cast<Self*>(Tween::OnPause(std::move(c)));               \
    }                                                                          \
    Self* Play() {                                                             \
        return static_cast<Self*>(Tween::Play());                              \
    }                                                                          \
    Self* Pause() {                                                            \
        return static_cast<Self*>(Tween::Pause());                             \
    }

}  // namespace engine
