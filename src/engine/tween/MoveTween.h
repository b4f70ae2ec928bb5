#pragma once
// The tween behind DOMove and DOLocalMove. It keeps the getter and setter of a
// value tween (starting, From and anything else that asks for them behave as
// for any other value tween), but a step writes the transform itself: the
// manager moves hundreds of these a frame, and the two indirect calls through
// the setter cost more than the arithmetic. The values written are the same,
// computed in the same order, as the setter would have been given.

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class TransformMoveTween final : public ValueTween<Vector3> {
public:
    // A root tween moving t to `end`: the world position through the parents
    // when `world`, otherwise the local one. t must not be null.
    static TransformMoveTween* Make(Transform* t, Vector3 end, float duration, bool world);

private:
    friend class Tween;
    friend class TweenManager;

    // The parent whose world-to-local matrix the manager's walk brought up to
    // date last. It stays valid while only steady moves of its own children run:
    // a child is never an ancestor of its parent. Any other write, and anything
    // else that runs (a callback, a general tween), forgets it.
    struct Run {
        const Transform* parent = nullptr;
        const Matrix4x4* toLocal = nullptr;
        void Forget() { parent = nullptr; }
    };

    // What Tween::ApplyProgress followed by ApplyValue does, without the calls.
    void StepDirect() {
        Run none;
        StepDirect(none);
    }
    void StepDirect(Run& run) {
        int loopIndex;
        double local;
        LoopPhase(loopIndex, local);
        float eased = EasedAt(local, IsBackwards(loopIndex));
        const Vector3 v = ValueAt(eased, loopType == LoopType::Incremental ? loopIndex : 0);
        const Transform* p = transform->parent();
        if (worldSpace && p) {
            if (run.parent != p) {
                run.toLocal = &p->WorldToLocalNow();
                run.parent = p;
            }
            transform->SetPositionUnder(*run.toLocal, v);
        } else if (worldSpace) {
            transform->SetPosition(v);
        } else {
            transform->localPosition = v;
        }
        if (p != run.parent) run.Forget();
    }

    // One frame of Tween::Advance for a tween in the state nearly every frame
    // finds it in: started, playing, past its delay, unlinked, with no update
    // callback, and neither ending nor ending a loop with a callback on this
    // step. The same arithmetic in the same order, without the calls. False,
    // with nothing changed, for any other state: the caller then takes the
    // general path.
    //
    // Forced inline, and for the usual move (in world space under a plain
    // parent, not snapping, a built-in ease) written out here: no call then
    // lies between working out the value and writing it, so it stays in
    // registers (a call's frame in the manager's walk costs as much as the step).
    [[gnu::always_inline]] bool StepSteady(double dt, Run& run) {
        if (!SteadyFlags() || !link.IsNone() || onUpdate || duration <= 0 || target.IsNone() ||
            !Object::Lookup(target))
            return false;
        // The parent's matrix first, while nothing is held in registers:
        // bringing it up to date reads only the transforms above, so the order
        // changes no value, and a tween that then does not move leaves the run
        // as valid as it found it.
        const Transform* p = transform->parent();
        const bool usual =
            worldSpace && p && !transform->HasAnchorOffset() && !snapping && ease != Ease::Custom;
        if (usual && run.parent != p) {
            run.toLocal = &p->WorldToLocalNow();
            run.parent = p;
        }
        dt *= timeScale;
        if (!(dt > 0)) return true;
        double to;
        int toLoops;
        Ahead(dt, to, toLoops);
        if (loops != -1 && toLoops >= loops) return false;  // the last loop ends: callbacks may run
        if (toLoops != completedLoops && onStepComplete) return false;  // a loop ends with a callback
        position = to;
        completedLoops = toLoops;
        complete = false;
        if (!usual) [[unlikely]] {
            StepOutOfLine(run);
            return true;
        }
        // StepDirect's arithmetic for what was just checked: a positive
        // duration, no snapping, no custom ease.
        int loopIndex = toLoops;
        double local = to;
        if (toLoops > 0 && to + kTimeEpsilon >= duration) {
            loopIndex = toLoops - 1;
            local = duration;
        }
        const double t = IsBackwards(loopIndex) ? duration - local : local;
        const float time = static_cast<float>(std::clamp(t, 0.0, static_cast<double>(duration)));
        const float eased = ease == Ease::OutQuad || ease == Ease::Unset
                                ? Easing::OutQuadAt(time, duration)
                                : Easing::EvaluateCurve(ease, time, duration, amplitude, period);
        const int incremental = loopType == LoopType::Incremental ? loopIndex : 0;
        transform->localPosition =
            run.toLocal->MultiplyPoint(Traits::Evaluate(startValue, endValue, change, eased, incremental));
        return true;
    }
    [[gnu::noinline]] void StepOutOfLine(Run& run) { StepDirect(run); }

    // Valid whenever the target is alive: it is the target's own transform.
    Transform* transform = nullptr;
    bool worldSpace = true;
};

inline TransformMoveTween* TransformMoveTween::Make(Transform* t, Vector3 end, float duration, bool world) {
    auto* tw = TweenManager::Get().Spawn<TransformMoveTween>();
    if (world) {
        tw->getter = [t] { return t->position(); };
        tw->setter = [t](Vector3 v) { t->SetPosition(v); };
    } else {
        tw->getter = [t] { return t->localPosition; };
        tw->setter = [t](Vector3 v) { t->localPosition = v; };
    }
    tw->endValue = end;
    tw->duration = std::max(0.0f, duration);
    tw->transform = t;
    tw->worldSpace = world;
    tw->stepKind = StepKind::TransformMove;
    tw->SetTarget(t);
    return tw;
}

}  // namespace engine
