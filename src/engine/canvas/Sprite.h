#pragma once
// A picture by resource path ("UIRes/WZRes/panel_bg" -> Resources/UIRes/WZRes/
// panel_bg.png). Only the size is read here (the renderer loads the pixels).
// An optional Resources/<path>.sprite.json gives the nine-slice border
// { "border": [left, bottom, right, top] } and "pixelsPerUnit".

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Sprite {
public:
    std::string name;
    std::string path;  // resource path; the renderer's texture key
    std::string file;
    Rect rect;       // pixels within the texture
    Vector4 border;  // left, bottom, right, top in pixels
    float pixelsPerUnit = 100;

    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }

    // Cached; nullptr when there is no picture (logged once per path).
    static std::shared_ptr<Sprite> Load(const std::string& resourcePath);
    // A sprite of a given size without a file (tests, generated pictures).
    static std::shared_ptr<Sprite> Create(const std::string& path, float width, float height);
    // Width and height of a PNG or JPEG file; false when unreadable.
    static bool ReadImageSize(const std::string& file, int& width, int& height);
    static void ClearCache();
};

}  // namespace engine
