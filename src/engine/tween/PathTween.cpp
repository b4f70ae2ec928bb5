/*
 * Builds a path from the waypoints when the tween starts, then on each step turns the eased
 * fraction into a point for the setter and, if asked, a facing for the orient setter. Startup must
 * succeed first, since stepping and the speed-based length both read the built path.
 */
#include "engine/tween/PathTween.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

PathTween* PathTween::SetLookAt(float ahead, Vector3 upAxis) {
    lookAt = true;
    lookAhead = ahead;
    up = upAxis;
    return this;
}

PathTween* PathTween::SetOrientSetter(std::function<void(Quaternion)> s) {
    orientSetter = std::move(s);
    return this;
}

PathTween* PathTween::SetOptions(bool closePath) {
    if (RefuseAfterStart("SetOptions")) return this;
    closed = closePath;
    return this;
}

bool PathTween::Startup() {
    if (!getter || !setter) {
        Log::Error("Tween: a path tween needs both a getter and a setter");
        return false;
    }
    if (waypoints.empty()) {
        Log::Error("Tween: a path tween needs at least one waypoint");
        return false;
    }
    Vector3 start = getter();
    std::vector<Vector3> points;
    points.reserve(waypoints.size() + 1);
    // Relative waypoints are all measured from the start, not from each other: start 5 with
    // offsets 1 and 3 gives 6 and 8.
    for (const Vector3& w : waypoints) points.push_back(relative ? start + w : w);
    // The phone engine's comparison: equal within 1e-5.
    if ((points.front() - start).SqrMagnitude() >= 1e-10f) points.insert(points.begin(), start);
    path.Build(std::move(points), type, resolution, closed);
    return true;
}

void PathTween::ApplyValue(float eased, int incremental) {
    // Eases that leave 0..1, such as OutBack, are held at the path's ends.
    float percent = std::clamp(eased, 0.0f, 1.0f);
    const auto& pts = path.Points();
    Vector3 offset;
    if (incremental != 0 && pts.size() >= 2)
        offset = (pts.back() - pts.front()) * static_cast<float>(incremental);
    setter(path.PointAtPercent(percent) + offset);
    if (lookAt && orientSetter) {
        Vector3 dir = path.DirectionAt(percent, lookAhead);
        // A direction of almost no length gives no heading, so the last orientation stays.
        if (dir.SqrMagnitude() > 1e-12f) orientSetter(Quaternion::LookRotation(dir, up));
    }
}

}  // namespace engine
