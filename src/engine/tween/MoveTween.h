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
    // Forced inline: in the manager's walk a call's frame costs as much as the step.
    [[gnu::always_inline]] void StepDirect(Run& run) {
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
    bool StepSteady(double dt, Run& run) {
        if (!playing || !delayComplete || !startupDone || startupFailed || !playedOnce || !link.IsNone() ||
            onUpdate || duration <= 0 || target.IsNone() || !Object::Lookup(target))
            return false;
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
        StepDirect(run);
        return true;
    }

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
