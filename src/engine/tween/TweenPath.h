#pragma once
// The geometry of a path tween: waypoints joined by straight segments or by a
// Catmull-Rom spline, with an arc-length table so that progress along the
// path can be made constant-speed.
//
// Catmull-Rom is the standard 0.5 * (...) cubic through every waypoint; the
// missing control point at each open end is the neighbour mirrored through the
// end point (a closed path wraps around instead). The arc length is measured
// over `resolution` chords per segment, which is also the precision of the
// constant-speed mapping.

#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class TweenPath {
public:
    void Build(std::vector<Vector3> points, PathType type, int resolution, bool closed = false);

    const std::vector<Vector3>& Points() const { return wps; }
    PathType Type() const { return type; }
    float Length() const { return length; }
    int SegmentCount() const { return wps.size() < 2 ? 0 : static_cast<int>(wps.size()) - 1; }

    // The point at `percent` (0..1, clamped) of the path's length.
    Vector3 PointAtPercent(float percent) const;
    // The point at curve parameter u in [0, SegmentCount()] (segment + fraction).
    Vector3 PointAtParam(float u) const;
    // Curve parameter at `percent` of the length.
    float ParamAtPercent(float percent) const;
    // Direction of travel at `percent`: for straight paths the current segment,
    // for curves towards the point `lookAhead` (fraction of the length) ahead.
    Vector3 DirectionAt(float percent, float lookAhead) const;

private:
    std::vector<Vector3> wps;
    Vector3 startControl, endControl;
    PathType type = PathType::Linear;
    std::vector<float> sampleParams;   // curve parameter of each sample
    std::vector<float> sampleLengths;  // arc length from the start to each sample
    float length = 0;
};

}  // namespace engine
