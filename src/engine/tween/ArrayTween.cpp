/*
 * Plays a value through a chain of offsets around the value it had at startup. SetSegments fixes
 * the offsets, times and total duration before the start, Startup checks the setup and reads the
 * start value, and ApplyProgress then finds the current segment and writes the eased position
 * through the setter.
 */
#include "engine/tween/ArrayTween.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void ArrayTween::SetSegments(std::vector<Vector3> newOffsets, std::vector<float> newDurations) {
    if (RefuseAfterStart("SetSegments")) return;
    if (newOffsets.size() != newDurations.size()) {
        Log::Error("Tween: an array tween needs one duration per offset, got " +
                   std::to_string(newOffsets.size()) + " offsets and " + std::to_string(newDurations.size()) +
                   " durations");
        // Three offsets with two durations give the third a time of 0, a jump; surplus durations
        // are cut off.
        newDurations.resize(newOffsets.size(), 0.0f);
    }
    offsets = std::move(newOffsets);
    durations = std::move(newDurations);
    float sum = 0;
    for (float& d : durations) {
        // Negative times count as 0, so {0.2, -1, 0.3} lasts 0.5 seconds.
        d = std::max(0.0f, d);
        sum += d;
    }
    duration = sum;
}

bool ArrayTween::Startup() {
    if (!getter || !setter) {
        Log::Error("Tween: an array tween needs both a getter and a setter");
        return false;
    }
    if (offsets.empty()) {
        Log::Error("Tween: an array tween needs at least one offset");
        return false;
    }
    startValue = getter();
    return true;
}

void ArrayTween::ApplyProgress(const Progress&) {
    int loopIndex;
    double local;
    LoopPhase(loopIndex, local);
    if (IsBackwards(loopIndex)) local = duration - local;
    // Find the segment holding `local`.
    size_t i = 0;
    double segStart = 0;
    // With durations {0.2, 0.3}, a local time of 0.35 lands in the second segment at 0.15. The
    // bound on `i` holds rounding excess in the last segment.
    while (i + 1 < durations.size() && local > segStart + durations[i]) {
        segStart += durations[i];
        ++i;
    }
    float segDuration = durations[i];
    float segTime = static_cast<float>(std::clamp(local - segStart, 0.0, static_cast<double>(segDuration)));
    float eased;
    // A segment without length is already complete, and easing it would mean dividing by zero
    // time.
    if (segDuration <= 0)
        eased = 1;
    else if (ease == Ease::Custom && customEase)
        eased = customEase(segTime, segDuration, amplitude, period);
    else
        eased = Easing::Evaluate(ease, segTime, segDuration, amplitude, period);
    // Offsets are measured from the start value, not added up, so each segment begins at the
    // previous offset.
    Vector3 from = i == 0 ? Vector3{} : offsets[i - 1];
    Vector3 v = startValue + Vector3::LerpUnclamped(from, offsets[i], eased);
    if (snapping) v = {Mathf::Round(v.x), Mathf::Round(v.y), Mathf::Round(v.z)};
    setter(v);
}

}  // namespace engine
