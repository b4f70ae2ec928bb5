/*
 * Keeps a time-limited queue of positions, appended at the back and expired from the front, so the
 * oldest point is always first.
 */
#include "gameplay/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/TemplateContext.h"

void TrailRenderer::LateUpdate() {
    const double now = engine::Time::time();
    while (!points.empty() && now - points.front().born > time) points.pop_front();
    // Expiry comes before this check, so a trail switched off still shrinks away instead of
    // freezing.
    if (!emitting) return;
    const engine::Vector3 p = transform()->position();
    // A trail standing still adds nothing but vertices.
    if (points.empty() || engine::Vector3::Distance(points.back().position, p) > 0.05f)
        points.push_back({p, now});
}

void TrailRenderer::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    emitting = ctx.Bool(fields, "emitting", emitting);
    time = ctx.Float(fields, "time", time);
}
