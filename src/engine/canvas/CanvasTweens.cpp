/*
 * Builds each tween from a getter, a setter, an end value and a duration, then binds it to a
 * target object. Component tweens capture raw pointers and depend on that target to stop them when
 * the component is destroyed. Material tweens hold weak references instead, because a material can
 * go away separately from the target.
 */
#include "engine/canvas/CanvasTweens.h"

#include <cmath>

namespace engine {

namespace {
// Rounds to whole units, with halves going away from zero: 2.5 becomes 3 and -2.5 becomes -3.
Vector2 Snap(Vector2 v, bool s) {
    return s ? Vector2{std::round(v.x), std::round(v.y)} : v;
}
float Snap(float v, bool s) {
    return s ? std::round(v) : v;
}
}  // namespace

// Snapping applies to each written value, the last one included, so an end of 10.4 comes to rest
// at 10.
ValueTween<Vector2>* DOAnchorPos(RectTransform* rt, Vector2 end, float duration, bool snapping) {
    return DOTween::To([rt] { return rt->anchoredPosition(); },
                       [rt, snapping](Vector2 v) { rt->SetAnchoredPosition(Snap(v, snapping)); }, end,
                       duration)
        ->SetTarget(rt);
}

ValueTween<float>* DOAnchorPosX(RectTransform* rt, float end, float duration, bool snapping) {
    return DOTween::To([rt] { return rt->anchoredPosition().x; },
                       [rt, snapping](float v) { rt->localPosition.x = Snap(v, snapping); }, end, duration)
        ->SetTarget(rt);
}

ValueTween<float>* DOAnchorPosY(RectTransform* rt, float end, float duration, bool snapping) {
    return DOTween::To([rt] { return rt->anchoredPosition().y; },
                       [rt, snapping](float v) { rt->localPosition.y = Snap(v, snapping); }, end, duration)
        ->SetTarget(rt);
}

// sizeDelta is relative to the anchors, so on a stretched rectangle the end value is an offset
// from the anchored size and not the size itself.
ValueTween<Vector2>* DOSizeDelta(RectTransform* rt, Vector2 end, float duration, bool snapping) {
    return DOTween::To([rt] { return rt->sizeDelta; },
                       [rt, snapping](Vector2 v) { rt->sizeDelta = Snap(v, snapping); }, end, duration)
        ->SetTarget(rt);
}

// Writes all four channels on every step, so running it together with DOFade on the same graphic
// makes both write the alpha.
ValueTween<Color>* DOColor(Graphic* g, Color end, float duration) {
    return DOTween::To([g] { return g->color; }, [g](Color c) { g->color = c; }, end, duration)->SetTarget(g);
}

// Touches only the alpha channel, which leaves the colour free for other code to change meanwhile.
ValueTween<float>* DOFade(Graphic* g, float endAlpha, float duration) {
    return DOTween::To([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, endAlpha, duration)
        ->SetTarget(g);
}

// Fades the whole subtree through the group's alpha; the colours of the graphics below stay as
// they are.
ValueTween<float>* DOFade(CanvasGroup* group, float endAlpha, float duration) {
    return DOTween::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, endAlpha,
                       duration)
        ->SetTarget(group);
}

ValueTween<float>* DOFillAmount(Image* image, float end, float duration) {
    return DOTween::To([image] { return image->fillAmount(); }, [image](float v) { image->SetFillAmount(v); },
                       Mathf::Clamp01(end), duration)
        ->SetTarget(image);
}

ValueTween<float>* DOFade(const std::shared_ptr<Material>& material, const std::string& property,
                          float endAlpha, float duration, Object* target) {
    // Weak, so a running tween does not keep the material alive. Once it is gone the getter reads
    // 0 and the setter does nothing.
    std::weak_ptr<Material> weak = material;
    return DOTween::To(
               [weak, property] {
                   auto m = weak.lock();
                   return m ? m->GetColor(property).a : 0.0f;
               },
               [weak, property](float a) {
                   if (auto m = weak.lock()) {
                       // The colour is read afresh on each step, so red, green and blue changes
                       // made elsewhere survive the fade.
                       Color c = m->GetColor(property);
                       c.a = a;
                       m->SetColor(property, c);
                   }
               },
               endAlpha, duration)
        ->SetTarget(target);
}

ValueTween<float>* DOTintFade(ParticleSystem* ps, float endAlpha, float duration) {
    // The new material must be stored in the particle system: DOFade keeps only a weak reference,
    // so a temporary would be gone as soon as this call returned.
    if (!ps->material) ps->material = Material::Instance(nullptr);
    return DOFade(ps->material, "_TintColor", endAlpha, duration, ps);
}

ValueTween<Vector2>* DOOffset(const std::shared_ptr<Material>& material, Vector2 end, float duration,
                              Object* target) {
    // Weak for the same reason as in the material fade; a lost material reads as a zero offset.
    std::weak_ptr<Material> weak = material;
    return DOTween::To(
               [weak] {
                   auto m = weak.lock();
                   return m ? m->mainTextureOffset : Vector2{};
               },
               [weak](Vector2 v) {
                   if (auto m = weak.lock()) m->mainTextureOffset = v;
               },
               end, duration)
        ->SetTarget(target);
}

// Moves only the x of the uv rectangle, so its y and size keep their values.
ValueTween<float>* DOUvRectX(RawImage* image, float endX, float duration) {
    return DOTween::To([image] { return image->uvRect.x; }, [image](float x) { image->uvRect.x = x; }, endX,
                       duration)
        ->SetTarget(image);
}

}  // namespace engine
