/*
 * Builds tweens and hands them to the TweenManager, which also carries out the calls that act on
 * tweens by key or all at once. The creating methods share one pattern: spawn a tween, move in the
 * getter and setter, and set its target and a duration of at least 0. Shakes and punches have no
 * tween type of their own; they are worked out here as lists of offsets and segment times and
 * played by an ArrayTween. The random offsets of a shake are drawn when it is created, so
 * replaying the tween repeats the same motion.
 */
#include "engine/tween/DOTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace engine {

// Shared by the To overloads below, which choose T. The start value isn't read here; the getter is
// only stored.
template <class T>
ValueTween<T>* DOTween::MakeValue(std::function<T()> getter, std::function<void(T)> setter, T end,
                                  float duration) {
    auto* t = TweenManager::Get().Spawn<ValueTween<T>>();
    t->getter = std::move(getter);
    t->setter = std::move(setter);
    t->endValue = end;
    t->duration = std::max(0.0f, duration);
    return t;
}

namespace {

// The result lies in the XY plane: 90 degrees with magnitude 2 points to about (0, 2, 0).
Vector3 FromAngle(float degrees, float magnitude) {
    float r = degrees * kDeg2Rad;
    return {magnitude * std::cos(r), magnitude * std::sin(r), 0};
}

// Shortens but never lengthens: (3, 4, 0) with a maximum of 2.5 becomes (1.5, 2, 0). The test for
// m > 0 keeps a zero vector from causing a division by zero.
Vector3 ClampMagnitude(Vector3 v, float max) {
    float m = v.Magnitude();
    return m > max && m > 0 ? v * (max / m) : v;
}

// Segment durations of a shake or punch: equal, or growing with i + 1, scaled
// to add up to `duration`.
std::vector<float> SegmentDurations(int count, float duration, bool growing) {
    // For 4 growing segments over 1 second the raw times are 0.25, 0.5, 0.75 and 1, which sum to
    // 2.5. Scaling by 0.4 gives 0.1, 0.2, 0.3 and 0.4, so the motion starts fast and slows down.
    std::vector<float> d(static_cast<size_t>(count));
    float sum = 0;
    for (int i = 0; i < count; ++i) {
        float perc = static_cast<float>(i + 1) / static_cast<float>(count);
        d[static_cast<size_t>(i)] = growing ? duration * perc : duration / static_cast<float>(count);
        sum += d[static_cast<size_t>(i)];
    }
    // A zero duration gives a zero sum; the factor is then 0 instead of a division by zero.
    float k = sum > 0 ? duration / sum : 0;
    for (float& x : d) x *= k;
    return d;
}

ArrayTween* ShakeImpl(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                      Vector3 strength, int vibrato, float randomness, bool ignoreZAxis, bool vectorBased,
                      bool fadeOut) {
    duration = std::max(0.0f, duration);
    // Without vectorBased only strength.x counts, which is why the float overload of Shake can
    // fill all three components alike.
    float magnitude = vectorBased ? strength.Magnitude() : strength.x;
    // Vibrato is the number of segments per second: 10 over 0.5 seconds gives 5. At least two are
    // needed, one to move away and one to return.
    int count = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    // With fadeOut, magnitude 1 and 5 segments, the reach falls by 0.2 a step: 1, 0.8, 0.6, 0.4,
    // then the return.
    float decay = magnitude / static_cast<float>(count);
    std::vector<float> durations = SegmentDurations(count, duration, fadeOut);
    Random& rng = Random::Global();
    float angle = rng.Range(0.0f, 360.0f);
    std::vector<Vector3> offsets(static_cast<size_t>(count));
    // The last entry is left at its default, the zero offset, so the shake ends at the start
    // value.
    for (int i = 0; i < count - 1; ++i) {
        // Each step heads to the opposite side, give or take `randomness` degrees. A randomness of
        // 0 swings back and forth along one line.
        if (i > 0) angle = angle - 180 + rng.Range(-randomness, randomness);
        Vector3 to;
        if (vectorBased) {
            Quaternion turn = Quaternion::AngleAxis(rng.Range(-randomness, randomness), Vector3::Up());
            Vector3 v = turn * FromAngle(angle, magnitude);
            // Each axis comes from a copy clamped to that axis's own strength, so an axis with
            // strength 0 stays still.
            to = {ClampMagnitude(v, strength.x).x, ClampMagnitude(v, strength.y).y,
                  ClampMagnitude(v, strength.z).z};
            if (fadeOut) magnitude -= decay;
            // The per-axis limits shrink along with the magnitude; otherwise they would stay at
            // full size while the shake fades.
            strength = ClampMagnitude(strength, magnitude);
        } else if (ignoreZAxis) {
            to = FromAngle(angle, magnitude);
            if (fadeOut) magnitude -= decay;
        } else {
            // The turn about the up axis swings part of the XY offset into Z.
            Quaternion turn = Quaternion::AngleAxis(rng.Range(-randomness, randomness), Vector3::Up());
            to = turn * FromAngle(angle, magnitude);
            if (fadeOut) magnitude -= decay;
        }
        offsets[static_cast<size_t>(i)] = to;
    }
    ArrayTween* t =
        DOTween::ToArray(std::move(getter), std::move(setter), std::move(offsets), std::move(durations));
    // Set here so that segments run at even speed whatever ease the tween was spawned with; a
    // caller can still change it on the returned tween.
    t->SetEase(Ease::Linear);
    return t;
}
}  // namespace

ValueTween<float>* DOTween::To(std::function<float()> g, std::function<void(float)> s, float end, float d) {
    return MakeValue<float>(std::move(g), std::move(s), end, d);
}
ValueTween<Vector2>* DOTween::To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end,
                                 float d) {
    return MakeValue<Vector2>(std::move(g), std::move(s), end, d);
}
ValueTween<Vector3>* DOTween::To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end,
                                 float d) {
    return MakeValue<Vector3>(std::move(g), std::move(s), end, d);
}
ValueTween<Quaternion>* DOTween::To(std::function<Quaternion()> g, std::function<void(Quaternion)> s,
                                    Quaternion end, float d) {
    return MakeValue<Quaternion>(std::move(g), std::move(s), end, d);
}
ValueTween<Color>* DOTween::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) {
    return MakeValue<Color>(std::move(g), std::move(s), end, d);
}

RotationTween* DOTween::ToRotation(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                                   Vector3 endEuler, float duration, RotateMode mode) {
    auto* t = TweenManager::Get().Spawn<RotationTween>();
    t->getter = std::move(getter);
    t->setter = std::move(setter);
    // Kept as Euler angles next to the mode, since a quaternion could not tell a full turn from no
    // turn.
    t->endValue = endEuler;
    t->mode = mode;
    t->duration = std::max(0.0f, duration);
    return t;
}

PathTween* DOTween::ToPath(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                           std::vector<Vector3> waypoints, float duration, PathType type, PathMode mode,
                           int resolution) {
    auto* t = TweenManager::Get().Spawn<PathTween>();
    t->getter = std::move(getter);
    t->setter = std::move(setter);
    t->waypoints = std::move(waypoints);
    t->type = type;
    t->mode = mode;
    // At least 1, so the path never gets a zero or negative resolution.
    t->resolution = std::max(1, resolution);
    t->duration = std::max(0.0f, duration);
    return t;
}

ArrayTween* DOTween::ToArray(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                             std::vector<Vector3> offsets, std::vector<float> durations) {
    auto* t = TweenManager::Get().Spawn<ArrayTween>();
    t->getter = std::move(getter);
    t->setter = std::move(setter);
    t->SetSegments(std::move(offsets), std::move(durations));
    return t;
}

ArrayTween* DOTween::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                           float duration, float strength, int vibrato, float randomness, bool ignoreZAxis,
                           bool fadeOut) {
    return ShakeImpl(std::move(getter), std::move(setter), duration, {strength, strength, strength}, vibrato,
                     randomness, ignoreZAxis, false, fadeOut);
}

ArrayTween* DOTween::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                           float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return ShakeImpl(std::move(getter), std::move(setter), duration, strength, vibrato, randomness, false,
                     true, fadeOut);
}

// Swings along one line with shrinking reach. For a direction of length 1, vibrato 10, 0.5 seconds
// and elasticity 0.5 there are 5 segments with lengths 1, -0.4, 0.6, -0.2 and 0.
ArrayTween* DOTween::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                           Vector3 direction, float duration, int vibrato, float elasticity) {
    duration = std::max(0.0f, duration);
    // Elasticity scales only the backward swings: at 0 they stop at the start value, at 1 they use
    // the full remaining strength.
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    float strength = direction.Magnitude();
    int count = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    float decay = strength / static_cast<float>(count);
    std::vector<float> durations = SegmentDurations(count, duration, true);
    std::vector<Vector3> offsets(static_cast<size_t>(count));
    for (int i = 0; i < count - 1; ++i) {
        Vector3 to;
        if (i == 0)
            to = direction;
        else if (i % 2 != 0)
            to = -ClampMagnitude(direction, strength * elasticity);
        else
            to = ClampMagnitude(direction, strength);
        // The final slot isn't written and stays at the zero offset, which brings the value home.
        offsets[static_cast<size_t>(i)] = to;
        strength -= decay;
    }
    return ToArray(std::move(getter), std::move(setter), std::move(offsets), std::move(durations));
}

// The type is qualified because inside DOTween the plain name Sequence means this method.
engine::Sequence* DOTween::Sequence() {
    return TweenManager::Get().Spawn<engine::Sequence>();
}

int DOTween::Kill(const TweenId& key, bool complete) {
    return TweenManager::Get().Kill(key, complete);
}
int DOTween::KillAll(bool complete) {
    return TweenManager::Get().KillAll(complete);
}
int DOTween::Pause(const TweenId& key) {
    return TweenManager::Get().Pause(key);
}
int DOTween::Play(const TweenId& key) {
    return TweenManager::Get().Play(key);
}
int DOTween::Complete(const TweenId& key) {
    return TweenManager::Get().Complete(key);
}
int DOTween::Restart(const TweenId& key) {
    return TweenManager::Get().Restart(key);
}
int DOTween::PauseAll() {
    return TweenManager::Get().PauseAll();
}
int DOTween::PlayAll() {
    return TweenManager::Get().PlayAll();
}
bool DOTween::IsTweening(const TweenId& key, bool alsoCheckIfPlaying) {
    return TweenManager::Get().IsTweening(key, alsoCheckIfPlaying);
}
int DOTween::TotalPlayingTweens() {
    return TweenManager::Get().TotalPlayingTweens();
}
int DOTween::TotalActiveTweens() {
    return TweenManager::Get().TotalActiveTweens();
}
void DOTween::SetTweensCapacity(int tweeners, int sequences) {
    TweenManager::Get().SetTweensCapacity(tweeners, sequences);
}

}  // namespace engine
