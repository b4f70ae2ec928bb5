/*
 * Blends two rotations by angle, extrapolating when t leaves 0..1.
 */
#include "engine/tween/ValueTween.h"

namespace engine {

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosom = Quaternion::Dot(a, b);
    // Both signs encode the same rotation; flipping one picks the shorter arc.
    if (cosom < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosom = -cosom;
    }
    float k0, k1;
    // Here sinom nears zero, so linear weights avoid dividing by it.
    if (cosom > 0.9995f) {
        k0 = 1 - t;
        k1 = t;
    } else {
        float om = std::acos(cosom);
        float sinom = std::sin(om);
        k0 = std::sin((1 - t) * om) / sinom;
        k1 = std::sin(t * om) / sinom;
    }
    return Quaternion{a.x * k0 + b.x * k1, a.y * k0 + b.y * k1, a.z * k0 + b.z * k1, a.w * k0 + b.w * k1}
        .Normalized();
}

}  // namespace engine
