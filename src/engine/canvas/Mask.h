#pragma once
// Clips the object's children to its rectangle (drawing and hit-testing). The
// renderer gets a screen-space clip box, so a rotated mask clips to its
// bounding box - enough for the game's straight scroll views.

#include "engine/core/Behaviour.h"

namespace engine {

class Mask : public Behaviour {
public:
    bool showMaskGraphic = true;
    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;
};

// The same clip without needing a graphic on the object.
class RectMask2D : public Behaviour {};

}  // namespace engine
