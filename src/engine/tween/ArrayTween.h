#pragma once
// A Vector3 moved through a list of offsets from its start value, each reached
// in its own time (shakes and punches). The tween's ease applies to each
// segment; the last offset is normally zero, so the value ends where it began.

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class ArrayTween : public Tween {
public:
    SD_TWEEN_FLUENT(ArrayTween)

    ArrayTween* SetSnapping(bool value = true) {
        snapping = value;
        return this;
    }
    // Offsets and segment durations (seconds); the tween's duration is their sum.
    void SetSegments(std::vector<Vector3> newOffsets, std::vector<float> newDurations);

    const std::vector<Vector3>& Offsets() const { return offsets; }
    const std::vector<float>& SegmentDurations() const { return durations; }
    Vector3 StartValue() const { return startValue; }

    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    bool snapping = false;

protected:
    bool Startup() override;
    void ApplyProgress(const Progress& progress) override;

    std::vector<Vector3> offsets;
    std::vector<float> durations;
    Vector3 startValue;
};

}  // namespace engine
