/*
 * Derives one orthographic size from the screen's height-to-width ratio in Start and applies it to
 * both cameras through Fit. For a perspective camera Fit also turns that size into a field of
 * view.
 */
#include "ui/ShiPei_61.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/Screen.h"
#include "engine/resources/TemplateContext.h"

void ShiPei_61::Start() {
    if (engine::Screen::width <= 0) return;
    float r = static_cast<float>(engine::Screen::height) / static_cast<float>(engine::Screen::width);
    // Up to a ratio of 1.6267606 the offset is clamped to 0 and the size stays 9.3. A 1080 x 2400
    // screen has r of about 2.222, giving an offset of 2.43 and a size of 11.73.
    offsetSize = std::max(0.0f, (r - 1.6267606f) * 4.0848708f);
    float size = std::max(kBaseSize, offsetSize + kBaseSize);
    Fit(Camera.Get(), size, baseFov1);
    Fit(Camera2.Get(), size, baseFov2);
    // A zero offsetRate would scale by infinity; such a setting leaves the nodes alone.
    if (r > 1.9f && offsetRate != 0)
        for (auto& node : arrSiPeinode)
            if (engine::Transform* t = node.Get()) t->localPosition.y *= offsetSize / offsetRate + 1;
}

float ShiPei_61::FieldOfViewFor(float baseFieldOfView, float size) {
    constexpr float kDeg = 3.14159265f / 180.0f;
    // A base of 60 degrees at size 11.73: tan 30 is 0.577, times 1.261 gives 0.728, a half angle
    // of 36.1 and a result of about 72 degrees.
    float half = std::atan(std::tan(baseFieldOfView * kDeg / 2) * size / kBaseSize);
    return 2 * half / kDeg;
}

void ShiPei_61::Fit(engine::Camera* camera, float size, float& baseFieldOfView) {
    if (!camera) return;
    camera->orthographicSize = size;
    if (camera->orthographic) return;
    // Captured once, because widening an already widened angle on a later fit would compound.
    if (baseFieldOfView <= 0) baseFieldOfView = camera->fieldOfView;
    camera->fieldOfView = FieldOfViewFor(baseFieldOfView, size);
}

void ShiPei_61::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    Camera = ctx.ResolveComponent<engine::Camera>(fields, "Camera");
    Camera2 = ctx.ResolveComponent<engine::Camera>(fields, "Camera2");
    arrSiPeinode.clear();
    for (engine::Transform* t : ctx.ResolveComponents<engine::Transform>(fields, "arrSiPeinode"))
        arrSiPeinode.emplace_back(t);
    offsetRate = ctx.Float(fields, "offsetRate", offsetRate);
}
