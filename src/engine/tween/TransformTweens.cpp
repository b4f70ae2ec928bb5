/*
 * Builds ready-made tweens for a transform by giving the DOTween factories small getter and setter
 * lambdas over its position, rotation or scale. The lambdas hold the raw transform pointer, so
 * Targeted also registers the transform as the tween's target, and the base class checks that
 * target before it steps. A null transform is logged and answered with an inert tween of zero
 * duration, so a caller can keep chaining on the result. World variants go through the transform's
 * accessors, while local ones touch its local fields directly.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Log.h"
#include "engine/tween/MoveTween.h"

namespace engine {

namespace {
// A shortcut on a null transform still returns a tween (so chains compile and
// run), one that does nothing and finishes at once.
bool Check(Transform* t, const char* name) {
    // Returns false after logging, and the caller then hands back an inert tween of its own return
    // type.
    if (t) return true;
    Log::Error(std::string(name) + ": the transform is null");
    return false;
}

// Keeps the concrete tween type, so callers can go on chaining its own setters. Every tween whose
// lambdas capture a transform needs this call: without the target nothing would stop the lambdas
// from using a destroyed transform.
template <class TweenT>
TweenT* Targeted(TweenT* tween, Transform* t) {
    tween->SetTarget(t);
    return tween;
}

// With zero duration the first step lands on the end, so the tween completes at once, and its
// callbacks can still run. The getter and setter touch nothing.
ValueTween<float>* Inert(const char* name) {
    Log::Error(std::string(name) + ": the transform is null");
    return DOTween::To([] { return 0.0f; }, [](float) {}, 0.0f, 0.0f);
}

// Does not log, because its callers have already done so through Check.
ValueTween<Vector3>* InertVector() {
    return DOTween::To([] { return Vector3{}; }, [](Vector3) {}, Vector3{}, 0.0f);
}

// The axis indexes the vector: 0 is x, 1 is y and 2 is z. The two branches differ only in whether
// they use the local field or the world accessors.
ValueTween<float>* Axis(Transform* t, int axis, float end, float duration, bool snapping, bool local,
                        const char* name) {
    if (!t) return Inert(name);
    auto* tw = local ? DOTween::To([t, axis] { return t->localPosition[axis]; },
                                   [t, axis](float v) { t->localPosition[axis] = v; }, end, duration)
                     : DOTween::To([t, axis] { return t->position()[axis]; },
                                   [t, axis](float v) {
                                       // The world position is set as a whole, so the other two
                                       // coordinates are read afresh on each step. This lets a
                                       // DOMoveX and a DOMoveY run on one transform without
                                       // overwriting each other.
                                       Vector3 p = t->position();
                                       p[axis] = v;
                                       t->SetPosition(p);
                                   },
                                   end, duration);
    tw->SetSnapping(snapping);
    return Targeted(tw, t);
}

// Writes a single component, so tweens on different axes of the same scale can run side by side.
ValueTween<float>* ScaleAxis(Transform* t, int axis, float end, float duration, const char* name) {
    if (!t) return Inert(name);
    return Targeted(DOTween::To([t, axis] { return t->localScale[axis]; },
                                [t, axis](float v) { t->localScale[axis] = v; }, end, duration),
                    t);
}
}  // namespace

// The last argument of Make selects world space here; DOLocalMove passes false. Make receives the
// transform itself, so Targeted is not used, and Tween::Step has a direct path for this kind of
// tween.
ValueTween<Vector3>* DOMove(Transform* t, Vector3 end, float duration, bool snapping) {
    if (!Check(t, "DOMove")) return InertVector();
    return TransformMoveTween::Make(t, end, duration, true)->SetSnapping(snapping);
}
// The axis shortcuts differ only in the index, the local flag and the name used in the null error.
ValueTween<float>* DOMoveX(Transform* t, float end, float d, bool s) {
    return Axis(t, 0, end, d, s, false, "DOMoveX");
}
ValueTween<float>* DOMoveY(Transform* t, float end, float d, bool s) {
    return Axis(t, 1, end, d, s, false, "DOMoveY");
}
ValueTween<float>* DOMoveZ(Transform* t, float end, float d, bool s) {
    return Axis(t, 2, end, d, s, false, "DOMoveZ");
}

// Same tween class as DOMove, but it works on the local position, so a moving parent carries the
// transform along during the tween.
ValueTween<Vector3>* DOLocalMove(Transform* t, Vector3 end, float duration, bool snapping) {
    if (!Check(t, "DOLocalMove")) return InertVector();
    return TransformMoveTween::Make(t, end, duration, false)->SetSnapping(snapping);
}
ValueTween<float>* DOLocalMoveX(Transform* t, float end, float d, bool s) {
    return Axis(t, 0, end, d, s, true, "DOLocalMoveX");
}
ValueTween<float>* DOLocalMoveY(Transform* t, float end, float d, bool s) {
    return Axis(t, 1, end, d, s, true, "DOLocalMoveY");
}
ValueTween<float>* DOLocalMoveZ(Transform* t, float end, float d, bool s) {
    return Axis(t, 2, end, d, s, true, "DOLocalMoveZ");
}

// Scale has only a local form here; the parents' scales are not taken into account.
ValueTween<Vector3>* DOScale(Transform* t, Vector3 end, float duration) {
    if (!Check(t, "DOScale")) return InertVector();
    return Targeted(
        DOTween::To([t] { return t->localScale; }, [t](Vector3 v) { t->localScale = v; }, end, duration), t);
}
// Uniform scale: an end of 2 becomes (2, 2, 2). A null transform is caught by the overload it
// calls.
ValueTween<Vector3>* DOScale(Transform* t, float end, float duration) {
    return DOScale(t, Vector3{end, end, end}, duration);
}
ValueTween<float>* DOScaleX(Transform* t, float end, float d) {
    return ScaleAxis(t, 0, end, d, "DOScaleX");
}
ValueTween<float>* DOScaleY(Transform* t, float end, float d) {
    return ScaleAxis(t, 1, end, d, "DOScaleY");
}
ValueTween<float>* DOScaleZ(Transform* t, float end, float d) {
    return ScaleAxis(t, 2, end, d, "DOScaleZ");
}

// The angles stay in Euler form up to the tween, because the mode needs them: an end of 360 would
// be lost if it were turned into a quaternion here.
RotationTween* DORotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
    if (!Check(t, "DORotate"))
        return DOTween::ToRotation([] { return Quaternion{}; }, [](Quaternion) {}, {}, 0.0f);
    return Targeted(DOTween::ToRotation([t] { return t->rotation(); },
                                        [t](Quaternion q) { t->SetRotation(q); }, endEuler, duration, mode),
                    t);
}

// As DORotate, but relative to the parent, so turning the parent still turns the transform while
// this runs.
RotationTween* DOLocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
    if (!Check(t, "DOLocalRotate"))
        return DOTween::ToRotation([] { return Quaternion{}; }, [](Quaternion) {}, {}, 0.0f);
    return Targeted(
        DOTween::ToRotation([t] { return t->localRotation; }, [t](Quaternion q) { t->localRotation = q; },
                            endEuler, duration, mode),
        t);
}

// Takes a finished quaternion and has no mode. Use DORotate when whole turns matter, since a
// quaternion cannot tell 0 from 360 degrees.
ValueTween<Quaternion>* DORotateQuaternion(Transform* t, Quaternion end, float duration) {
    if (!Check(t, "DORotateQuaternion"))
        return DOTween::To([] { return Quaternion{}; }, [](Quaternion) {}, Quaternion{}, 0.0f);
    return Targeted(
        DOTween::To([t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, end, duration),
        t);
}

ValueTween<Quaternion>* DOLocalRotateQuaternion(Transform* t, Quaternion end, float duration) {
    if (!Check(t, "DOLocalRotateQuaternion"))
        return DOTween::To([] { return Quaternion{}; }, [](Quaternion) {}, Quaternion{}, 0.0f);
    return Targeted(DOTween::To([t] { return t->localRotation; }, [t](Quaternion q) { t->localRotation = q; },
                                end, duration),
                    t);
}

// The waypoints are taken by value and moved on, so the caller's list can change or go away
// afterwards. They are world positions, as the getter and setter are.
PathTween* DOPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type, PathMode mode,
                  int resolution) {
    if (!Check(t, "DOPath"))
        return DOTween::ToPath([] { return Vector3{}; }, [](Vector3) {}, {}, 0.0f, type, mode, resolution);
    auto* tw = DOTween::ToPath([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); },
                               std::move(waypoints), duration, type, mode, resolution);
    // Rotation has its own setter beside the position setter. It must use the same space as the
    // path, which is why DOLocalPath writes localRotation instead.
    tw->SetOrientSetter([t](Quaternion q) { t->SetRotation(q); });
    return Targeted(tw, t);
}

PathTween* DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type,
                       PathMode mode, int resolution) {
    if (!Check(t, "DOLocalPath"))
        return DOTween::ToPath([] { return Vector3{}; }, [](Vector3) {}, {}, 0.0f, type, mode, resolution);
    auto* tw = DOTween::ToPath([t] { return t->localPosition; }, [t](Vector3 v) { t->localPosition = v; },
                               std::move(waypoints), duration, type, mode, resolution);
    tw->SetOrientSetter([t](Quaternion q) { t->localRotation = q; });
    return Targeted(tw, t);
}

namespace {
// Shared by the position shakes and the position punch, which all work in local space.
std::function<Vector3()> LocalPositionGetter(Transform* t) {
    return [t] { return t->localPosition; };
}
std::function<void(Vector3)> LocalPositionSetter(Transform* t) {
    return [t](Vector3 v) { t->localPosition = v; };
}
// The array form of an inert tween: a single zero entry with zero duration, rather than empty
// lists.
ArrayTween* InertArray(const char* name) {
    Log::Error(std::string(name) + ": the transform is null");
    return DOTween::ToArray([] { return Vector3{}; }, [](Vector3) {}, {Vector3{}}, {0.0f});
}
}  // namespace

// The call with a float strength passes one more flag before fadeOut than the Vector3 overload
// below, so the two argument lists must not be copied from one to the other.
ArrayTween* DOShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    if (!t) return InertArray("DOShakePosition");
    auto* tw = DOTween::Shake(LocalPositionGetter(t), LocalPositionSetter(t), duration, strength, vibrato,
                              randomness, false, fadeOut);
    tw->SetSnapping(snapping);
    return Targeted(tw, t);
}

ArrayTween* DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    if (!t) return InertArray("DOShakePosition");
    auto* tw = DOTween::Shake(LocalPositionGetter(t), LocalPositionSetter(t), duration, strength, vibrato,
                              randomness, fadeOut);
    tw->SetSnapping(snapping);
    return Targeted(tw, t);
}

// Offers no snapping, unlike the position shake.
ArrayTween* DOShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness,
                         bool fadeOut) {
    if (!t) return InertArray("DOShakeScale");
    return Targeted(DOTween::Shake([t] { return t->localScale; }, [t](Vector3 v) { t->localScale = v; },
                                   duration, strength, vibrato, randomness, false, fadeOut),
                    t);
}

// The shake works on Euler degrees, so the rotation is turned into angles for reading and back
// into a quaternion on each write.
ArrayTween* DOShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
    if (!t) return InertArray("DOShakeRotation");
    return Targeted(DOTween::Shake([t] { return t->localRotation.EulerAngles(); },
                                   [t](Vector3 e) { t->localRotation = Quaternion::Euler(e); }, duration,
                                   strength, vibrato, randomness, false, fadeOut),
                    t);
}

// Punch takes the vector before the duration, while Shake takes the duration first.
ArrayTween* DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity,
                            bool snapping) {
    if (!t) return InertArray("DOPunchPosition");
    auto* tw =
        DOTween::Punch(LocalPositionGetter(t), LocalPositionSetter(t), punch, duration, vibrato, elasticity);
    tw->SetSnapping(snapping);
    return Targeted(tw, t);
}

ArrayTween* DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!t) return InertArray("DOPunchScale");
    return Targeted(DOTween::Punch([t] { return t->localScale; }, [t](Vector3 v) { t->localScale = v; },
                                   punch, duration, vibrato, elasticity),
                    t);
}

// A null target matches nothing and returns 0 without calling DOTween. Otherwise the object itself
// serves as the id; DOPause and DOPlay work the same way.
int DOKill(Object* target, bool complete) {
    return target ? DOTween::Kill(TweenId(target), complete) : 0;
}
int DOPause(Object* target) {
    return target ? DOTween::Pause(TweenId(target)) : 0;
}
int DOPlay(Object* target) {
    return target ? DOTween::Play(TweenId(target)) : 0;
}

}  // namespace engine
