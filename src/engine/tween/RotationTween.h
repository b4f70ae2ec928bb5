#pragma once
// A rotation given as Euler angles (degrees), written as a quaternion. The mode
// decides how the angles are reached: the shortest way, the whole difference
// (+360 is a full turn), or added about the world or local axes.

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class RotationTween : public Tween {
public:
    SD_TWEEN_FLUENT(RotationTween)

    std::function<Quaternion()> getter;
    std::function<void(Quaternion)> setter;
    Vector3 endValue;  // Euler degrees, as given
    RotateMode mode = RotateMode::Fast;

    Vector3 StartEuler() const { return startEuler; }
    Vector3 Change() const { return change; }

protected:
    bool Startup() override;
    float SpeedDistance() const override { return change.Magnitude(); }
    void ApplyValue(float eased, int incremental) override;
    bool DoFrom(bool isRelative) override;

    Quaternion startRotation;
    Vector3 startEuler;
    Vector3 change;
};

}  // namespace engine
