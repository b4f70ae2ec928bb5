#include "ui/ShiPei_61.h"

#include <algorithm>

#include "engine/canvas/Screen.h"
#include "engine/resources/TemplateContext.h"

void ShiPei_61::Start() {
    if (engine::Screen::width <= 0) return;
    float r = static_cast<float>(engine::Screen::height) / static_cast<float>(engine::Screen::width);
    offsetSize = std::max(0.0f, (r - 1.6267606f) * 4.0848708f);
    float size = std::max(9.3f, offsetSize + 9.3f);
    if (engine::Camera* c = Camera.Get()) c->orthographicSize = size;
    if (engine::Camera* c = Camera2.Get()) c->orthographicSize = size;
    // A zero offsetRate would scale by infinity; such a setting leaves the nodes alone.
    if (r > 1.9f && offsetRate != 0)
        for (auto& node : arrSiPeinode)
            if (engine::Transform* t = node.Get()) t->localPosition.y *= offsetSize / offsetRate + 1;
}

void ShiPei_61::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    Camera = ctx.ResolveComponent<engine::Camera>(fields, "Camera");
    Camera2 = ctx.ResolveComponent<engine::Camera>(fields, "Camera2");
    arrSiPeinode.clear();
    for (engine::Transform* t : ctx.ResolveComponents<engine::Transform>(fields, "arrSiPeinode"))
        arrSiPeinode.emplace_back(t);
    offsetRate = ctx.Float(fields, "offsetRate", offsetRate);
}
