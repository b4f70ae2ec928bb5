#pragma once
// Moves a position along waypoints (straight or Catmull-Rom) at constant speed
// along the arc; the tween's ease then shapes the progress in time. The start
// position becomes waypoint 0 unless it already equals the first waypoint.
// Speed-based: duration = path length / speed. Relative: the waypoints are
// offsets from the start. Incremental loops shift each loop by (last - first).

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

namespace engine {

class PathTween : public Tween {
public:
    SD_TWEEN_FLUENT(PathTween)

    // Turns the target to face along the path. lookAhead is the fraction of
    // the path (0..1) to look ahead on curves; values below 0.0001 are taken as
    // 0.0001 (just the tangent). Straight paths face their current segment.
    PathTween* SetLookAt(float lookAhead, Vector3 up = Vector3::Up());
    // Where the orientation goes (DOPath sets the transform's rotation).
    PathTween* SetOrientSetter(std::function<void(Quaternion)> setter);
    // Joins the last point back to the first.
    PathTween* SetOptions(bool closePath);

    const TweenPath& Path() const { return path; }

    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    std::function<void(Quaternion)> orientSetter;
    std::vector<Vector3> waypoints;
    PathType type = PathType::Linear;
    PathMode mode = PathMode::Full3D;
    int resolution = 10;  // chords per segment for curves

protected:
    bool Startup() override;
    float SpeedDistance() const override { return path.Length(); }
    void ApplyValue(float eased, int incremental) override;

    TweenPath path;
    bool lookAt = false;
    float lookAhead = 0;
    Vector3 up = Vector3::Up();
    bool closed = false;
};

}  // namespace engine
