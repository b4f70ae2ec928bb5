/*
 * Runs the life of a tween: settings before the start, control calls, and the step that turns time
 * into a value. Advance spends the delay, starts the tween on first need and works out the new
 * position and loop count, which GotoInternal stores, applies through Step and reports through
 * callbacks. Control calls such as Complete and Goto use the same GotoInternal with another mode.
 * A callback may kill the tween at any point, so the firing steps return whether it is still
 * active and their callers stop when it is not.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/MoveTween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// [SECTION] Settings

bool Tween::RefuseAfterStart(const char* what) const {
    // True means that the caller must leave the setting alone. A killed tween is refused silently.
    // A nested one is refused because its sequence has already used its delay, duration and loops
    // to place it.
    if (!active) return true;
    if (startupDone || parent) {
        Log::Warning(std::string("Tween: ") + what +
                     " ignored: the tween has already started or belongs to a sequence");
        return true;
    }
    return false;
}

// The parent sequence sets a nested tween's position, so moving it separately would put the two
// out of step.
bool Tween::WarnNested(const char* what) const {
    if (!parent) return false;
    Log::Warning(std::string("Tween: ") + what +
                 " ignored on a tween inside a sequence; control the sequence");
    return true;
}

Tween* Tween::SetId(TweenId newId) {
    id = std::move(newId);
    return this;
}

// Keeps the id rather than the pointer, so a destroyed object can be noticed instead of being
// used.
Tween* Tween::SetTarget(Object* newTarget) {
    target = newTarget ? newTarget->Id() : ObjectId{};
    return this;
}

Tween* Tween::SetEase(Ease newEase) {
    // Custom without a stored function would have nothing to call, so it falls back to Unset.
    ease = newEase == Ease::Custom && !customEase ? Ease::Unset : newEase;
    return this;
}

Tween* Tween::SetEase(Ease newEase, float overshootOrAmplitude) {
    SetEase(newEase);
    amplitude = overshootOrAmplitude;
    return this;
}

Tween* Tween::SetEase(Ease newEase, float newAmplitude, float newPeriod) {
    SetEase(newEase);
    amplitude = newAmplitude;
    period = newPeriod;
    return this;
}

Tween* Tween::SetEase(EaseFunction function) {
    customEase = std::move(function);
    ease = customEase ? Ease::Custom : Ease::Unset;
    return this;
}

Tween* Tween::SetDelay(float seconds) {
    if (RefuseAfterStart("SetDelay")) return this;
    // Written as a negation so that NaN is refused too.
    if (!(seconds >= 0)) {
        Log::Error("Tween: SetDelay needs seconds >= 0, got " + std::to_string(seconds));
        seconds = 0;
    }
    delay = seconds;
    elapsedDelay = 0;
    // With no delay the waiting branch in Advance is skipped from the first step.
    delayComplete = delay <= 0;
    return this;
}

Tween* Tween::SetLoops(int count) {
    if (RefuseAfterStart("SetLoops")) return this;
    // Any negative count means endless and is stored as -1; 0 becomes 1. Other code tests for
    // exactly -1.
    loops = count < 0 ? -1 : std::max(count, 1);
    return this;
}

Tween* Tween::SetLoops(int count, LoopType type) {
    // Checked here as well, so that a refused call does not change the loop type.
    if (RefuseAfterStart("SetLoops")) return this;
    SetLoops(count);
    loopType = type;
    return this;
}

Tween* Tween::SetRelative(bool value) {
    if (RefuseAfterStart("SetRelative")) return this;
    relative = value;
    return this;
}

// The duration then holds a speed in units per second until StartupNow converts it.
Tween* Tween::SetSpeedBased(bool value) {
    if (RefuseAfterStart("SetSpeedBased")) return this;
    speedBased = value;
    return this;
}

Tween* Tween::SetUpdate(UpdateType type) {
    updateType = type;
    return this;
}

Tween* Tween::SetUpdate(bool ignoreTimeScale) {
    updateType = ignoreTimeScale ? UpdateType::Unscaled : UpdateType::Normal;
    return this;
}

Tween* Tween::SetTimeScale(float scale) {
    timeScale = scale;
    return this;
}

Tween* Tween::SetAutoKill(bool value) {
    autoKill = value;
    return this;
}

Tween* Tween::SetLink(Object* gameObjectOrComponent, LinkBehaviour behaviour) {
    link = gameObjectOrComponent ? gameObjectOrComponent->Id() : ObjectId{};
    linkBehaviour = behaviour;
    return this;
}

Tween* Tween::From(bool isRelative) {
    // Applied once at most. A failed DoFrom leaves fromApplied unset.
    if (RefuseAfterStart("From") || fromApplied) return this;
    if (!TargetAlive()) return this;
    if (DoFrom(isRelative)) fromApplied = true;
    return this;
}

bool Tween::DoFrom(bool) {
    Log::Error("Tween: From is not supported by this kind of tween");
    return false;
}

Tween* Tween::OnPlay(TweenCallback c) {
    onPlay = std::move(c);
    return this;
}
Tween* Tween::OnStart(TweenCallback c) {
    onStart = std::move(c);
    return this;
}
Tween* Tween::OnUpdate(TweenCallback c) {
    onUpdate = std::move(c);
    return this;
}
Tween* Tween::OnStepComplete(TweenCallback c) {
    onStepComplete = std::move(c);
    return this;
}
Tween* Tween::OnComplete(TweenCallback c) {
    onComplete = std::move(c);
    return this;
}
Tween* Tween::OnKill(TweenCallback c) {
    onKill = std::move(c);
    return this;
}
Tween* Tween::OnPause(TweenCallback c) {
    onPause = std::move(c);
    return this;
}

// [SECTION] Control

Tween* Tween::Play() {
    if (!active || WarnNested("Play")) return this;
    if (!playing && !complete) {
        playing = true;
        // An explicit Play takes over from the link, which then no longer counts this as its own
        // pause.
        linkPausedIt = false;
        // Before the first step onPlay is left to GotoInternal, so it does not fire twice at the
        // start.
        if (playedOnce && delayComplete) Fire(onPlay);
    }
    return this;
}

Tween* Tween::Pause() {
    if (!active || WarnNested("Pause")) return this;
    if (playing) {
        playing = false;
        Fire(onPause);
    }
    return this;
}

void Tween::TogglePause() {
    if (playing)
        Pause();
    else
        Play();
}

void Tween::Restart(bool includeDelay) {
    if (!active || WarnNested("Restart")) return;
    // Puts the start value back first. A tween that has not started has nothing to restore and
    // only gets its counters reset below.
    if (startupDone && !GotoInternal(0, 0, GotoMode::Rewind)) return;
    position = 0;
    completedLoops = 0;
    complete = false;
    if (includeDelay) {
        elapsedDelay = 0;
        delayComplete = delay <= 0;
    }
    bool wasPlaying = playing;
    playing = true;
    if (!wasPlaying && playedOnce && delayComplete) Fire(onPlay);
}

void Tween::Complete(bool withCallbacks) {
    if (!active || WarnNested("Complete")) return;
    if (loops == -1) return;  // an endless tween has no end to jump to
    if (complete) return;
    delayComplete = true;
    if (!EnsureStartup()) return;
    // Set only during the jump; a sequence reads it to decide whether its own callbacks run.
    completeWithCallbacks = withCallbacks;
    bool alive = GotoInternal(duration, loops, GotoMode::Complete);
    completeWithCallbacks = false;
    // A callback may already have killed the tween, which alive reports.
    if (alive && complete && autoKill) KillInternal();
}

void Tween::Kill(bool completeFirst) {
    if (!active || WarnNested("Kill")) return;
    if (completeFirst && loops != -1) Complete();
    // Complete may already have killed it through autoKill.
    if (active) KillInternal();
}

void Tween::Goto(float to, bool andPlay) {
    if (!active || WarnNested("Goto")) return;
    delayComplete = true;
    if (!EnsureStartup()) return;
    double t = std::max(0.0, static_cast<double>(to));
    int toLoops = 0;
    double pos = 0;
    // With a duration of 2 and 3 loops, time 5 gives 2 finished loops and position 1, while 6 or
    // more gives 3 loops and position 2. A zero duration cannot be divided by, so it goes to the
    // end, or to loop 0 when endless.
    if (duration <= 0) {
        toLoops = loops == -1 ? 0 : loops;
    } else if (loops != -1 && t + kTimeEpsilon >= static_cast<double>(duration) * loops) {
        toLoops = loops;
        pos = duration;
    } else {
        toLoops = static_cast<int>(std::floor(t / duration));
        pos = t - static_cast<double>(toLoops) * duration;
    }
    if (!GotoInternal(pos, toLoops, GotoMode::Goto)) return;
    if (complete && autoKill) {
        KillInternal();
        return;
    }
    if (andPlay)
        Play();
    else
        playing = false;
}

// [SECTION] Queries

float Tween::Elapsed(bool includeLoops) const {
    int loopIndex;
    double local;
    LoopPhase(loopIndex, local);
    if (!includeLoops) return static_cast<float>(local);
    return static_cast<float>(static_cast<double>(loopIndex) * duration + local);
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return duration;
    // -1 marks an endless tween, so callers must not treat the result as a length before checking
    // it.
    if (loops == -1) return -1;
    return duration * static_cast<float>(loops);
}

// [SECTION] Stepping

void Tween::LoopPhase(int& loopIndex, double& local) const {
    // A position at the end of a loop belongs to that loop, not to the next. With 3 loops of 1
    // second, 3 completed loops at position 1 mean loop index 2 at local 1; index 3 would pick the
    // wrong Yoyo direction or add one increment too many.
    if (completedLoops > 0 && (duration <= 0 || position + kTimeEpsilon >= duration)) {
        loopIndex = completedLoops - 1;
        local = duration;
    } else {
        loopIndex = completedLoops;
        local = position;
    }
}

void Tween::ApplyProgress(const Progress&) {
    int loopIndex;
    double local;
    LoopPhase(loopIndex, local);
    float eased = EasedAt(local, IsBackwards(loopIndex));
    ApplyValue(eased, loopType == LoopType::Incremental ? loopIndex : 0);
}

// The cast is unchecked, so only a TransformMoveTween may carry the TransformMove kind.
void Tween::Step(const Progress& progress) {
    if (stepKind == StepKind::TransformMove)
        static_cast<TransformMoveTween*>(this)->StepDirect();
    else
        ApplyProgress(progress);
}

bool Tween::FireNow(const TweenCallback& callback) {
    // A copy: the callback may replace itself or restart this tween.
    TweenCallback copy = callback;
    copy();
    return active;
}

bool Tween::StartupNow() {
    // Set before Startup runs the getter, so a call that comes back into this tween does not start
    // it twice, and a failed start is not repeated.
    startupDone = true;
    if (TargetAlive() && Startup()) {
        if (speedBased && !parent) {
            // At this point the duration still holds the speed: a distance of 10 at speed 5 gives
            // 2 seconds. A negative distance is the sign that this kind of tween has no measurable
            // distance.
            float speed = duration;
            float distance = SpeedDistance();
            if (distance < 0) {
                Log::Warning(
                    "Tween: this kind of tween cannot be speed based; the duration stays in seconds");
            } else if (!(speed > 0)) {
                Log::Error("Tween: a speed-based tween needs a speed above 0, got " + std::to_string(speed));
                duration = 0;
            } else {
                duration = distance / speed;
            }
        }
        return true;
    }
    startupFailed = true;
    // A tween inside a sequence stays owned by it and is simply skipped.
    if (!parent) KillInternal();
    return false;
}

// False tells Advance to kill the tween. A destroyed link does so whatever the behaviour is, and a
// link that is neither a GameObject nor a Component matters only through its destruction.
bool Tween::CheckLink() {
    if (link.IsNone()) return true;
    Object* o = Object::Lookup(link);
    if (!o) return false;
    GameObject* go = o->As<GameObject>();
    if (!go)
        if (auto* c = o->As<Component>()) go = c->gameObject;
    if (!go) return true;
    bool on = go->activeInHierarchy();
    switch (linkBehaviour) {
        case LinkBehaviour::KillOnDestroy:
            return true;
        case LinkBehaviour::KillOnDisable:
            return on;
        case LinkBehaviour::PauseOnDisable:
        case LinkBehaviour::PauseOnDisablePlayOnEnable:
            // The pause is remembered as the link's own, so enabling the object does not resume a
            // tween that the user paused. Neither change fires onPause or onPlay.
            if (!on && playing) {
                playing = false;
                linkPausedIt = true;
            } else if (on && !playing && linkPausedIt &&
                       linkBehaviour == LinkBehaviour::PauseOnDisablePlayOnEnable) {
                playing = true;
                linkPausedIt = false;
            }
            return true;
    }
    return true;
}

void Tween::Advance(double dt) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    // Checked while compiling: moving one of these flags in the class stops the build until
    // SteadyFlags is adapted.
    constexpr size_t at = offsetof(Tween, active);
    static_assert(offsetof(Tween, playing) == at + 1 && offsetof(Tween, delayComplete) == at + 2 &&
                      offsetof(Tween, startupDone) == at + 3 && offsetof(Tween, startupFailed) == at + 4 &&
                      offsetof(Tween, playedOnce) == at + 5 && offsetof(Tween, autoKill) == at + 7,
                  "SteadyFlags reads these in one load");
#pragma GCC diagnostic pop
    if (!active) return;
    // Done before the playing test, so a paused tween still dies with its target and a link can
    // resume it.
    if (!TargetAlive() || !CheckLink()) {
        KillInternal();
        return;
    }
    if (!playing) return;
    dt *= timeScale;
    // Zero, negative and NaN steps are dropped, so a time scale of 0 or below holds the tween
    // still.
    if (!(dt > 0)) return;
    if (!delayComplete) {
        // Time left over from the delay goes into the tween. With a delay of 0.5, 0.4 already
        // waited and a step of 0.3, the tween starts 0.2 in.
        elapsedDelay += dt;
        if (elapsedDelay + kTimeEpsilon < delay) return;
        dt = std::max(0.0, elapsedDelay - delay);
        elapsedDelay = delay;
        delayComplete = true;
    }
    // Starting runs the getter (outside code); after that nothing outside runs
    // before the step is applied, unless GotoInternal fires the first callbacks.
    const bool targetChecked = startupDone;
    if (!EnsureStartup()) return;

    double to;
    int toLoops;
    if (duration <= 0) {
        // An endless tween without length counts one loop per step, since it has no end to reach;
        // a finite one finishes all its loops at once.
        toLoops = loops == -1 ? completedLoops + 1 : loops;
        to = loops == -1 ? 0 : duration;
    } else {
        Ahead(dt, to, toLoops);
        if (loops != -1 && toLoops >= loops) {
            toLoops = loops;
            to = duration;
        }
    }
    if (!GotoInternal(to, toLoops, GotoMode::Update, targetChecked)) return;
    if (complete && autoKill) KillInternal();
}

// Returns false once the tween is dead, and the caller must then leave it alone. Only Update fires
// onStart, onPlay and onStepComplete, and Rewind fires nothing.
bool Tween::GotoInternal(double toPosition, int toLoops, GotoMode mode, bool targetChecked) {
    if (!active) return false;
    if (!startupDone) {
        if (mode == GotoMode::Rewind) return true;
        if (!EnsureStartup()) return false;
    }
    if (startupFailed) return active;
    bool wasComplete = complete;
    if (!playedOnce && mode == GotoMode::Update) {
        // The callbacks below may destroy the target, so the earlier check no longer counts.
        targetChecked = false;
        playedOnce = true;
        if (!Fire(onStart)) return false;
        if (!Fire(onPlay)) return false;
    }
    // Taken before the members are overwritten, because a sequence needs the old position to know
    // which items were passed.
    Progress progress{position, completedLoops, mode};
    // A step from 1 finished loop to 3 fires onStepComplete twice, after the final value is
    // applied.
    int newSteps = mode == GotoMode::Update ? std::max(0, toLoops - completedLoops) : 0;
    position = toPosition;
    completedLoops = toLoops;
    complete = loops != -1 && completedLoops >= loops;
    if (targetChecked || TargetAlive()) Step(progress);
    if (!active) return false;
    if (mode == GotoMode::Rewind) return true;
    if (!Fire(onUpdate)) return false;
    for (int i = 0; i < newSteps && onStepComplete; ++i)
        if (!Fire(onStepComplete)) return false;
    // Fires only on the change to complete, so moving a completed tween to its end again is
    // silent.
    if (complete && !wasComplete && !Fire(onComplete)) return false;
    return true;
}

void Tween::KillInternal() {
    if (!active) return;
    // Cleared first, so a Kill from inside OnKilled or onKill returns at once. The tween goes to
    // the manager last, after its callback has run.
    active = false;
    playing = false;
    OnKilled();
    Fire(onKill);
    if (manager) manager->Bury(this);
}

}  // namespace engine
