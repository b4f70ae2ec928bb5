#pragma once
// A picture: Simple (stretched over the rectangle), Sliced (nine-slice by the
// sprite's border) or Filled (partly shown by fillMethod/fillAmount, which the
// renderer cuts). Without a sprite it draws a plain rectangle in its colour.

#include <memory>
#include <string>

#include "engine/canvas/Graphic.h"
#include "engine/canvas/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    // fillOrigin values per method: Horizontal Left 0 / Right 1; Vertical
    // Bottom 0 / Top 1; radial methods BottomLeft/Bottom 0, then clockwise.

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;

    float fillAmount() const { return fill; }
    void SetFillAmount(float v) { fill = Mathf::Clamp01(v); }

    // Loads the sprite by resource path; false (logged) when there is none,
    // in which case the image keeps drawing a plain rectangle.
    bool SetSprite(const std::string& resourcePath);
    const std::string& spritePath() const { return path; }
    // The sprite's size in canvas units (0, 0 without one).
    Vector2 NaturalSize() const;
    void SetNativeSize();

    void CollectDraws(CanvasDrawContext& ctx) override;
    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;

private:
    float fill = 1;
    std::string path;
    float PixelsPerUnit() const;
    void DrawSliced(CanvasDrawContext& ctx, Rect r);
};

}  // namespace engine
