/*
 * Works out one scale factor from the screen size and the design resolution and stores it in the
 * root canvas on the same object. Apply runs on enable, on each update and from the canvas module
 * just before the root is placed, so a changed screen size or setting is picked up without further
 * calls.
 */
#include "engine/canvas/CanvasScaler.h"

#include <cmath>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Screen.h"
#include "engine/resources/TemplateContext.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // Guards the divisions and the logarithms below, which need positive ratios; a screen with no
    // size yet gives 1.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float rw = screen.x / referenceResolution.x, rh = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            // For a 1704 by 1386 screen and an 852 by 1386 reference the ratios are 2 and 1.
            // Expand takes 1, so the whole design fits; Shrink takes 2, so the design fills the
            // screen and may overflow it.
            return std::min(rw, rh);
        case ScreenMatchMode::Shrink:
            return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            float m = Mathf::Clamp01(matchWidthOrHeight);
            // Blending logarithms lets opposite ratios cancel: 2 and 0.5 at a match of 0.5 give 1,
            // where a plain average would give 1.25.
            float logged = Mathf::LerpUnclamped(std::log2(rw), std::log2(rh), m);
            return std::pow(2.0f, logged);
        }
    }
}

void CanvasScaler::Apply() {
    Canvas* c = GetComponent<Canvas>();
    // A nested canvas is left untouched, so the factor is applied once, at the root.
    if (!c || !c->isRootCanvas()) return;
    c->scaleFactor =
        ComputeScaleFactor({static_cast<float>(Screen::width), static_cast<float>(Screen::height)});
    c->referencePixelsPerUnit = referencePixelsPerUnit;
}

void CanvasScaler::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    // A missing name keeps the current mode silently, while an unknown one is reported and also
    // keeps it. The match mode below follows the same rule.
    std::string mode = ctx.String(f, "uiScaleMode", "");
    if (mode == "ConstantPixelSize")
        uiScaleMode = ScaleMode::ConstantPixelSize;
    else if (mode == "ScaleWithScreenSize")
        uiScaleMode = ScaleMode::ScaleWithScreenSize;
    else if (!mode.empty())
        ctx.Error("uiScaleMode", "unknown scale mode \"" + mode + "\"");
    referenceResolution = ctx.Vec2(f, "referenceResolution", referenceResolution);
    std::string match = ctx.String(f, "screenMatchMode", "");
    if (match == "MatchWidthOrHeight")
        screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    else if (match == "Expand")
        screenMatchMode = ScreenMatchMode::Expand;
    else if (match == "Shrink")
        screenMatchMode = ScreenMatchMode::Shrink;
    else if (!match.empty())
        ctx.Error("screenMatchMode", "unknown match mode \"" + match + "\"");
    matchWidthOrHeight = ctx.Float(f, "matchWidthOrHeight", matchWidthOrHeight);
    scaleFactor = ctx.Float(f, "scaleFactor", scaleFactor);
    referencePixelsPerUnit = ctx.Float(f, "referencePixelsPerUnit", referencePixelsPerUnit);
}

}  // namespace engine
