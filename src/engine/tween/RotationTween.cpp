/*
 * Startup fixes a start rotation and a per-axis change in degrees; each step then scales that
 * change and rebuilds the rotation from the start, so rounding errors do not build up between
 * steps. The fast modes interpolate Euler angles, the axis-adding modes multiply quaternions.
 * DoFrom may set the start beforehand, and Startup then keeps it.
 */
#include "engine/tween/RotationTween.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Goes the other way round when the turn exceeds 180 degrees: from 350 to 10 the difference is
// -340, which becomes +20.
float ShortestAxis(float start, float end) {
    if (end > 360) end = std::fmod(end, 360.0f);
    float d = end - start;
    float a = std::fabs(d);
    if (a > 180) d = d > 0 ? -(360 - a) : 360 - a;
    return d;
}
}  // namespace

bool RotationTween::Startup() {
    if (!getter || !setter) {
        Log::Error("Tween: a rotation tween needs both a getter and a setter");
        return false;
    }
    if (!fromApplied) {
        startRotation = getter();
        startEuler = startRotation.EulerAngles();
        if (relative && (mode == RotateMode::Fast || mode == RotateMode::FastBeyond360))
            endValue = startEuler + endValue;
    } else {
        startRotation = Quaternion::Euler(startEuler);
    }
    switch (mode) {
        case RotateMode::Fast:
            if (relative && !fromApplied) {
                change = endValue - startEuler;  // relative turns are taken as given
            } else {
                change = {ShortestAxis(startEuler.x, endValue.x), ShortestAxis(startEuler.y, endValue.y),
                          ShortestAxis(startEuler.z, endValue.z)};
            }
            break;
        case RotateMode::FastBeyond360:
            change = endValue - startEuler;
            break;
        case RotateMode::WorldAxisAdd:
        case RotateMode::LocalAxisAdd:
            change = endValue;
            break;
    }
    return true;
}

void RotationTween::ApplyValue(float eased, int incremental) {
    // Completed loops add whole turns of the change: 0.5 eased with incremental 2 applies it 2.5
    // times.
    float k = eased + static_cast<float>(incremental);
    switch (mode) {
        case RotateMode::Fast:
        case RotateMode::FastBeyond360:
            setter(Quaternion::Euler(startEuler + change * k));
            break;
        case RotateMode::WorldAxisAdd:
            // The added turn on the left acts about fixed axes; on the right, as below, about the
            // rotation's own.
            setter((Quaternion::Euler(change * k) * startRotation).Normalized());
            break;
        case RotateMode::LocalAxisAdd:
            setter((startRotation * Quaternion::Euler(change * k)).Normalized());
            break;
    }
}

bool RotationTween::DoFrom(bool isRelative) {
    if (!getter || !setter) return false;
    Vector3 current = getter().EulerAngles();
    startEuler = isRelative ? current + endValue : endValue;
    // The old end has to be used for the start before it is overwritten here.
    endValue = current;
    setter(Quaternion::Euler(startEuler));
    return true;
}

}  // namespace engine
