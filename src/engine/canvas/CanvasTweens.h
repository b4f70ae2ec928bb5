#pragma once
// Tween shortcuts for UI objects, on top of the tween facility's To. Each
// tween targets the component it animates, so DOKill(component) stops it and
// it ends quietly when the component is destroyed. Material tweens target the
// component that owns the material (a particle system, a graphic).

#include <memory>
#include <string>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Graphic.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Material.h"
#include "engine/canvas/ParticleSystem.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/RectTransform.h"
#include "engine/tween/DOTween.h"

namespace engine {

// [SECTION] Layout rectangles
ValueTween<Vector2>* DOAnchorPos(RectTransform* rt, Vector2 end, float duration, bool snapping = false);
ValueTween<float>* DOAnchorPosX(RectTransform* rt, float end, float duration, bool snapping = false);
ValueTween<float>* DOAnchorPosY(RectTransform* rt, float end, float duration, bool snapping = false);
ValueTween<Vector2>* DOSizeDelta(RectTransform* rt, Vector2 end, float duration, bool snapping = false);

// [SECTION] Colours and alpha
ValueTween<Color>* DOColor(Graphic* g, Color end, float duration);
ValueTween<float>* DOFade(Graphic* g, float endAlpha, float duration);
ValueTween<float>* DOFade(CanvasGroup* group, float endAlpha, float duration);
ValueTween<float>* DOFillAmount(Image* image, float end, float duration);

// [SECTION] Materials
// Alpha of a named colour ("_TintColor"); the colour is written back on every step.
ValueTween<float>* DOFade(const std::shared_ptr<Material>& material, const std::string& property,
                          float endAlpha, float duration, Object* target);
// The "_TintColor" alpha of a particle system's own material.
ValueTween<float>* DOTintFade(ParticleSystem* ps, float endAlpha, float duration);
ValueTween<Vector2>* DOOffset(const std::shared_ptr<Material>& material, Vector2 end, float duration,
                              Object* target);
// A raw image's uv rectangle position (scrolling strips).
ValueTween<float>* DOUvRectX(RawImage* image, float endX, float duration);

}  // namespace engine
