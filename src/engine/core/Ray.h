#pragma once
// A half-line in world space, as cameras cast them through a screen point and
// physics queries take them.

#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};  // unit length
    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The plane n . p + distance = 0, n of unit length.
struct Plane {
    Vector3 normal{0, 0, 1};
    float distance = 0;
    Plane() = default;
    Plane(Vector3 inNormal, Vector3 inPoint)
        : normal(inNormal.Normalized()), distance(-Vector3::Dot(inNormal.Normalized(), inPoint)) {}
    // Distance along the ray to the plane; false when the ray runs parallel to
    // it. `enter` may be negative when the plane lies behind the origin.
    bool Raycast(const Ray& ray, float& enter) const {
        float vdot = Vector3::Dot(ray.direction, normal);
        float ndot = -Vector3::Dot(ray.origin, normal) - distance;
        if (std::fabs(vdot) < 1e-6f) {  // edge-on, within float noise
            enter = 0;
            return false;
        }
        enter = ndot / vdot;
        return enter > 0;
    }
};

}  // namespace engine
