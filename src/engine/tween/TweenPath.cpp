/*
 * Turns waypoints into a curve that can be read at constant speed. Build stores the points and end
 * controls, then walks the curve once to fill two parallel tables, curve parameter and running
 * length. Queries by percent search the lengths, interpolate the parameter and evaluate the curve
 * there. Until Build has run with at least one point, point queries return a default Vector3.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>
#include <cmath>

namespace engine {

void TweenPath::Build(std::vector<Vector3> points, PathType pathType, int resolution, bool closed) {
    wps = std::move(points);
    type = pathType;
    // A closed path ends on a copy of its first point unless it already does: A, B, C becomes A,
    // B, C, A, three segments.
    if (closed && wps.size() >= 2 && !(wps.back() == wps.front())) wps.push_back(wps.front());
    sampleParams.clear();
    sampleLengths.clear();
    length = 0;
    size_t n = wps.size();
    if (n == 0) return;
    if (n == 1) {
        sampleParams = {0};
        sampleLengths = {0};
        startControl = endControl = wps[0];
        return;
    }
    // Must precede the sampling loop, because PointAtParam reads both controls. For A, B, C, A
    // they are C and B, so the tangent matches across the seam.
    if (closed && n >= 3) {
        startControl = wps[n - 2];
        endControl = wps[1];
    } else {
        startControl = wps[0] * 2.0f - wps[1];
        endControl = wps[n - 1] * 2.0f - wps[n - 2];
    }
    // One chord measures a straight segment exactly.
    int perSegment = type == PathType::Linear ? 1 : std::max(1, resolution);
    int segments = static_cast<int>(n) - 1;
    sampleParams.reserve(static_cast<size_t>(segments * perSegment + 1));
    sampleLengths.reserve(sampleParams.capacity());
    sampleParams.push_back(0);
    sampleLengths.push_back(0);
    Vector3 prev = wps[0];
    for (int s = 0; s < segments; ++s) {
        for (int k = 1; k <= perSegment; ++k) {
            float u = static_cast<float>(s) + static_cast<float>(k) / static_cast<float>(perSegment);
            Vector3 p = k == perSegment ? wps[static_cast<size_t>(s) + 1] : PointAtParam(u);
            length += Vector3::Distance(prev, p);
            sampleParams.push_back(u);
            sampleLengths.push_back(length);
            prev = p;
        }
    }
}

Vector3 TweenPath::PointAtParam(float u) const {
    if (wps.empty()) return {};
    int segments = SegmentCount();
    if (segments == 0) return wps[0];
    u = std::clamp(u, 0.0f, static_cast<float>(segments));
    // Keeps the path's end inside the last segment: with 3 segments, u = 3 gives i = 2 and f = 1.
    int i = std::min(static_cast<int>(std::floor(u)), segments - 1);
    float f = u - static_cast<float>(i);
    const Vector3& b = wps[static_cast<size_t>(i)];
    const Vector3& c = wps[static_cast<size_t>(i) + 1];
    if (type == PathType::Linear) return Vector3::LerpUnclamped(b, c, f);
    const Vector3& a = i == 0 ? startControl : wps[static_cast<size_t>(i) - 1];
    const Vector3& d = i + 2 > segments ? endControl : wps[static_cast<size_t>(i) + 2];
    float f2 = f * f, f3 = f2 * f;
    return ((-a + b * 3.0f - c * 3.0f + d) * f3 + (a * 2.0f - b * 5.0f + c * 4.0f - d) * f2 + (c - a) * f +
            b * 2.0f) *
           0.5f;
}

float TweenPath::ParamAtPercent(float percent) const {
    if (sampleLengths.size() < 2 || length <= 0) return 0;
    float d = std::clamp(percent, 0.0f, 1.0f) * length;
    // Finds the first sample strictly beyond d, which steps over zero-length spans. Lengths 0, 2,
    // 6 at percent 0.5 give d = 3, j = 2 and f = 0.25; with parameters 0, 1, 2 the result is 1.25.
    auto it = std::upper_bound(sampleLengths.begin(), sampleLengths.end(), d);
    if (it == sampleLengths.end()) return sampleParams.back();
    size_t j = static_cast<size_t>(it - sampleLengths.begin());
    if (j == 0) return 0;
    float l0 = sampleLengths[j - 1], l1 = sampleLengths[j];
    float f = l1 > l0 ? (d - l0) / (l1 - l0) : 0.0f;
    return sampleParams[j - 1] + (sampleParams[j] - sampleParams[j - 1]) * f;
}

Vector3 TweenPath::PointAtPercent(float percent) const {
    if (wps.empty()) return {};
    if (percent >= 1) return wps.back();
    return PointAtParam(ParamAtPercent(percent));
}

// The result is not normalized, and is zero when there is no segment.
Vector3 TweenPath::DirectionAt(float percent, float lookAhead) const {
    int segments = SegmentCount();
    if (segments == 0) return {};
    percent = std::clamp(percent, 0.0f, 1.0f);
    if (type == PathType::Linear) {
        float u = ParamAtPercent(percent);
        int i = std::min(static_cast<int>(std::floor(u)), segments - 1);
        // Past a corner exactly: face the segment ahead.
        Vector3 d = wps[static_cast<size_t>(i) + 1] - wps[static_cast<size_t>(i)];
        // Coincident waypoints give no direction, so later segments are tried in turn.
        for (int k = i + 1; d.SqrMagnitude() < 1e-12f && k < segments; ++k)
            d = wps[static_cast<size_t>(k) + 1] - wps[static_cast<size_t>(k)];
        return d;
    }
    float ahead = std::clamp(lookAhead, 0.0001f, 1.0f);
    Vector3 here = PointAtPercent(percent);
    Vector3 d = PointAtPercent(std::min(1.0f, percent + ahead)) - here;
    // At the end of the path the forward point collapses onto here, so the direction is taken from
    // a point behind.
    if (d.SqrMagnitude() < 1e-10f) d = here - PointAtPercent(std::max(0.0f, percent - ahead));
    if (d.SqrMagnitude() < 1e-10f) {
        // At the very end of the curve with a tiny look-ahead: the end tangent.
        d = PointAtParam(static_cast<float>(segments)) - PointAtParam(static_cast<float>(segments) - 0.01f);
    }
    return d;
}

}  // namespace engine
