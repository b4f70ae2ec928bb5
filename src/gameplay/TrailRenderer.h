#pragma once
// A skid trail left behind a moving object: while `emitting`, it keeps the
// positions of the last `time` seconds for the renderer to draw as a ribbon.
// The car switches its trails on when it launches and off when it is reset.

#include <deque>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class TrailRenderer : public engine::Behaviour {
public:
    bool emitting = true;
    float time = 0.5f;  // seconds a point stays in the trail

    struct Point {
        engine::Vector3 position;
        double born = 0;
    };
    const std::deque<Point>& Points() const { return points; }
    void Clear() { points.clear(); }

    void LateUpdate() override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

private:
    std::deque<Point> points;
};
