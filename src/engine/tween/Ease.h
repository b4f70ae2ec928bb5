#pragma once
// Easing curves: Robert Penner's equations in the form the phone engine's tween
// library evaluates them, (elapsed, duration, overshootOrAmplitude, period), so
// that elastic periods scale with the tween's duration exactly as there.

#include <functional>

namespace engine {

enum class Ease {
    Unset,  // take the default (OutQuad for tweens, Linear for sequences)
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Custom,  // a function given with SetEase(EaseFunction)
};

// (elapsed, duration, overshootOrAmplitude, period) -> eased fraction, 0 at the
// start and 1 at the end (it may leave [0, 1] in between).
using EaseFunction = std::function<float(float, float, float, float)>;

namespace Easing {

constexpr float kDefaultOvershoot = 1.70158f;  // also the default elastic amplitude
constexpr float kDefaultPeriod = 0.0f;         // 0: 0.3 x duration (0.45 x for InOutElastic)

// The default curve, which nearly every tween runs with: inline, since a call
// through the switch below costs a moving tween more than the curve itself.
inline float OutQuadAt(float time, float duration) {
    time /= duration;
    return -time * (time - 2);
}

// Every curve, out of line.
float EvaluateCurve(Ease ease, float time, float duration, float overshootOrAmplitude, float period);

// The eased fraction at `time` of `duration` seconds. A duration of 0 or less
// gives 1 (the end). Unset evaluates as OutQuad, Custom as Linear.
inline float Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude = kDefaultOvershoot,
                      float period = kDefaultPeriod) {
    if (duration > 0 && (ease == Ease::OutQuad || ease == Ease::Unset)) return OutQuadAt(time, duration);
    return EvaluateCurve(ease, time, duration, overshootOrAmplitude, period);
}

// Name as written in code ("OutBack"); "Unknown" for out-of-range values.
const char* Name(Ease ease);

}  // namespace Easing
}  // namespace engine
