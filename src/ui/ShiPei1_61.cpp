/*
 * Picks one of two fits in Awake by comparing the device's aspect ratio with the design's. Wide or
 * nearly matching screens only have their scalers set to match height. Clearly narrower ones also
 * get fixed camera and background values.
 */
#include "ui/ShiPei1_61.h"

#include "engine/canvas/Screen.h"
#include "engine/resources/TemplateContext.h"

void ShiPei1_61::Awake() {
    device_width = static_cast<float>(engine::Screen::width);
    device_height = static_cast<float>(engine::Screen::height);
    if (device_width <= 0 || device_height <= 0) return;
    float d = device_width / device_height;
    float s = standard_width / standard_height;
    auto* own = GetComponent<engine::CanvasScaler>();
    engine::CanvasScaler* bg = canvasBg.Get();
    auto match = [&](float v) {
        if (own) own->matchWidthOrHeight = v;
        if (bg) bg->matchWidthOrHeight = v;
    };
    // s is about 0.615. A 1080 x 1920 screen has d = 0.5625 and s / d of about 1.09, so it still
    // matches height; 1080 x 2160 gives 0.5 and 1.23 and goes on below.
    if (d >= s || s / d < 1.1f) {
        match(1);
        return;
    }
    match(0.45f);
    if (engine::Transform* c = camera2.Get()) {
        engine::Vector3 p = c->position();
        c->SetPosition({p.x, p.y, -24.36f});
    }
    if (engine::Camera* c = camera1.Get()) c->orthographicSize = 11.7f;
    if (engine::Transform* b = bottomBg.Get()) {
        engine::Vector3 p = b->position();
        b->SetPosition({p.x, -10, p.z});
    }
}

void ShiPei1_61::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    camera1 = ctx.ResolveComponent<engine::Camera>(fields, "camera1");
    camera2 = ctx.ResolveComponent<engine::Transform>(fields, "camera2");
    bottomBg = ctx.ResolveComponent<engine::Transform>(fields, "bottomBg");
    canvasBg = ctx.ResolveComponent<engine::CanvasScaler>(fields, "canvasBg");
}
