/*
 * Turns elapsed time into an eased fraction for the built-in curves, and a curve's enum value into
 * its name. The inline Evaluate in the header answers the default curve itself and sends the rest
 * to one switch, which calls the bounce and elastic helpers for the curves that need them. The
 * switch reworks its own by-value copies of time, overshoot and period, so no state survives a
 * call.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace Easing {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas of equal steepness, 7.5625 being 2.75 squared. The added constants make
// neighbours meet at 1: the second piece ends 0.5/2.75 from its centre, which adds 0.25 to 0.75.
// Change these numbers only together, or the curve jumps.
float OutBounce(float time, float duration) {
    if ((time /= duration) < (1 / 2.75f)) return 7.5625f * time * time;
    if (time < (2 / 2.75f)) {
        time -= 1.5f / 2.75f;
        return 7.5625f * time * time + 0.75f;
    }
    if (time < (2.5f / 2.75f)) {
        time -= 2.25f / 2.75f;
        return 7.5625f * time * time + 0.9375f;
    }
    time -= 2.625f / 2.75f;
    return 7.5625f * time * time + 0.984375f;
}
float InBounce(float time, float duration) {
    return 1 - OutBounce(duration - time, duration);
}

// Elastic phase shift: an amplitude below 1 cannot reach the target, so it is
// taken as 1 with a quarter-period shift; otherwise the shift puts the first
// crossing where the amplitude demands.
float ElasticShift(float& amplitude, float period) {
    // The amplitude is a reference, so raising it here also changes the factor the caller
    // multiplies by.
    if (amplitude < 1) {
        amplitude = 1;
        return period / 4;
    }
    // The amplitude is at least 1 here, which keeps asin within its domain. The default 1.70158
    // gives a shift of about a tenth of the period.
    return period / kTwoPi * std::asin(1 / amplitude);
}
}  // namespace

float EvaluateCurve(Ease ease, float time, float duration, float s, float period) {
    // Guards the divisions below: a tween without length is at its end at once.
    if (duration <= 0) return 1;
    switch (ease) {
        case Ease::Linear:
        case Ease::Custom:
            return time / duration;
        case Ease::InSine:
            return -std::cos(time / duration * kHalfPi) + 1;
        case Ease::OutSine:
            return std::sin(time / duration * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * time / duration) - 1);
        case Ease::InQuad:
            time /= duration;
            return time * time;
        case Ease::Unset:
        case Ease::OutQuad:
            return OutQuadAt(time, duration);
        case Ease::InOutQuad:
            // Divided by half the duration, time runs 0..2 and the halves meet at 0.5. Three
            // quarters through it is 1.5, then 0.5 after the subtraction, giving 0.875.
            if ((time /= duration * 0.5f) < 1) return 0.5f * time * time;
            time -= 1;
            return -0.5f * (time * (time - 2) - 1);
        case Ease::InCubic:
            time /= duration;
            return time * time * time;
        case Ease::OutCubic:
            time = time / duration - 1;
            return time * time * time + 1;
        case Ease::InOutCubic:
            if ((time /= duration * 0.5f) < 1) return 0.5f * time * time * time;
            time -= 2;
            return 0.5f * (time * time * time + 2);
        case Ease::InQuart:
            time /= duration;
            return time * time * time * time;
        case Ease::OutQuart:
            time = time / duration - 1;
            return -(time * time * time * time - 1);
        case Ease::InOutQuart:
            if ((time /= duration * 0.5f) < 1) return 0.5f * time * time * time * time;
            time -= 2;
            return -0.5f * (time * time * time * time - 2);
        case Ease::InQuint:
            time /= duration;
            return time * time * time * time * time;
        case Ease::OutQuint:
            time = time / duration - 1;
            return time * time * time * time * time + 1;
        case Ease::InOutQuint:
            if ((time /= duration * 0.5f) < 1) return 0.5f * time * time * time * time * time;
            time -= 2;
            return 0.5f * (time * time * time * time * time + 2);
        case Ease::InExpo:
            // The power alone would start at 2^-10, about 0.001, so the start is returned exactly.
            return time == 0 ? 0 : std::pow(2.0f, 10 * (time / duration - 1));
        case Ease::OutExpo:
            if (time == duration) return 1;
            return -std::pow(2.0f, -10 * time / duration) + 1;
        case Ease::InOutExpo:
            if (time == 0) return 0;
            if (time == duration) return 1;
            if ((time /= duration * 0.5f) < 1) return 0.5f * std::pow(2.0f, 10 * (time - 1));
            time -= 1;
            return 0.5f * (-std::pow(2.0f, -10 * time) + 2);
        case Ease::InCirc:
            time /= duration;
            // Needs time within the duration: past it the root's argument turns negative and the
            // result is NaN.
            return -(std::sqrt(1 - time * time) - 1);
        case Ease::OutCirc:
            time = time / duration - 1;
            return std::sqrt(1 - time * time);
        case Ease::InOutCirc:
            if ((time /= duration * 0.5f) < 1) return -0.5f * (std::sqrt(1 - time * time) - 1);
            time -= 2;
            return 0.5f * (std::sqrt(1 - time * time) + 1);
        case Ease::InElastic: {
            if (time == 0) return 0;
            if ((time /= duration) == 1) return 1;
            // From here time is a fraction but period is in the units of duration, so the sine
            // multiplies time by duration again.
            if (period == 0) period = duration * 0.3f;
            float shift = ElasticShift(s, period);
            time -= 1;
            // At time 0, the end, the shift makes the sine -1/s, so the expression lands on 1
            // whatever the amplitude.
            return -(s * std::pow(2.0f, 10 * time) * std::sin((time * duration - shift) * kTwoPi / period));
        }
        case Ease::OutElastic: {
            if (time == 0) return 0;
            if ((time /= duration) == 1) return 1;
            if (period == 0) period = duration * 0.3f;
            float shift = ElasticShift(s, period);
            return s * std::pow(2.0f, -10 * time) * std::sin((time * duration - shift) * kTwoPi / period) + 1;
        }
        case Ease::InOutElastic: {
            if (time == 0) return 0;
            if ((time /= duration * 0.5f) == 2) return 1;
            if (period == 0) period = duration * (0.3f * 1.5f);
            float shift = ElasticShift(s, period);
            time -= 1;
            if (time < 0)
                return -0.5f * (s * std::pow(2.0f, 10 * time) *
                                std::sin((time * duration - shift) * kTwoPi / period));
            // Both halves give 0.5 in the middle, where s times the sine is -1.
            return s * std::pow(2.0f, -10 * time) * std::sin((time * duration - shift) * kTwoPi / period) *
                       0.5f +
                   1;
        }
        case Ease::InBack:
            time /= duration;
            // Negative until time passes s / (s + 1), about 0.63 for the default s, dipping to
            // roughly -0.1.
            return time * time * ((s + 1) * time - s);
        case Ease::OutBack:
            time = time / duration - 1;
            return time * time * ((s + 1) * time + s) + 1;
        case Ease::InOutBack:
            // Each half is scaled by 0.5, which would shrink the overshoot; the larger s keeps it
            // near 0.1 for the default.
            s *= 1.525f;
            if ((time /= duration * 0.5f) < 1) return 0.5f * (time * time * ((s + 1) * time - s));
            time -= 2;
            return 0.5f * (time * time * ((s + 1) * time + s) + 2);
        case Ease::InBounce:
            return InBounce(time, duration);
        case Ease::OutBounce:
            return OutBounce(time, duration);
        case Ease::InOutBounce:
            if (time < duration * 0.5f) return InBounce(time * 2, duration) * 0.5f;
            return OutBounce(time * 2 - duration, duration) * 0.5f + 0.5f;
    }
    // Reached only by values without a case, which run linearly.
    return time / duration;
}

const char* Name(Ease ease) {
    // Indexed by the enum's value, so the order must match the declaration of Ease.
    static const char* const names[] = {
        "Unset",     "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",
        "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart",
        "InQuint",   "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",
        "OutCirc",   "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",
        "InOutBack", "InBounce",  "OutBounce",  "InOutBounce", "Custom"};
    // Unsigned, so a negative value becomes large and fails the same bounds check.
    auto i = static_cast<unsigned>(ease);
    return i < sizeof(names) / sizeof(names[0]) ? names[i] : "Unknown";
}

}  // namespace Easing
}  // namespace engine
