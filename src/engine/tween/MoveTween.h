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
    // What Tween::ApplyProgress followed by ApplyValue does, without the calls.
    void StepDirect() {
        int loopIndex;
        double local;
        LoopPhase(loopIndex, local);
        float eased = EasedAt(local, IsBackwards(loopIndex));
        Vector3 v = Traits::Evaluate(startValue, endValue, change, eased,
                                     loopType == LoopType::Incremental ? loopIndex : 0);
        if (snapping) v = Traits::Snap(v);
        if (worldSpace)
            transform->SetPosition(v);
        else
            transform->localPosition = v;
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
