#pragma once
// Scales a canvas so a layout made for the design resolution fits the screen.
// With ScaleWithScreenSize and MatchWidthOrHeight the factor blends the width
// and height ratios in log space (0 = follow the width, 1 = the height).

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{852, 1386};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // ConstantPixelSize
    float referencePixelsPerUnit = 100;

    // The factor for a screen of that size.
    float ComputeScaleFactor(Vector2 screenSize) const;
    // Writes the factor for the current Screen into the canvas on this object.
    void Apply();

    void Update() override { Apply(); }
    void OnEnable() override { Apply(); }
    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;
};

}  // namespace engine
