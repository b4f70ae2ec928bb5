#pragma once
// A texture drawn through a movable uv rectangle (the lucky draw's strips
// scroll by moving uvRect.x). A material's mainTextureOffset adds to it.

#include <string>

#include "engine/canvas/Graphic.h"

namespace engine {

class RawImage : public Graphic {
public:
    std::string texture;      // picture resource path
    Rect uvRect{0, 0, 1, 1};  // scrolls a strip when its x moves
    void CollectDraws(CanvasDrawContext& ctx) override;
    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;
};

}  // namespace engine
