#pragma once
// Small tween shortcuts and lookups the screen bases share: fades of groups,
// images and particle tints, the particle and skeleton parts of templates, and
// effect sounds.

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Material.h"
#include "engine/core/GameObject.h"
#include "engine/tween/DOTween.h"

namespace UIEffects {

// The group on `obj`, added when it has none.
engine::CanvasGroup* EnsureGroup(engine::GameObject* obj);
engine::ValueTween<float>* DOFade(engine::CanvasGroup* group, float end, float duration);
engine::ValueTween<float>* DOFade(engine::Image* image, float end, float duration);
engine::ValueTween<float>* DOFillAmount(engine::Image* image, float end, float duration);

// The "_TintColor" materials of every particle system under `holder`
// (inactive ones included), each an instance owned by its renderer.
std::vector<std::shared_ptr<engine::Material>> TintMaterials(engine::GameObject* holder);
void SetTintAlpha(engine::Material& m, float alpha);
// Tween of the tint alpha; `owner` is the object the tween dies with.
engine::ValueTween<float>* DOTintAlpha(const std::shared_ptr<engine::Material>& m, float end, float duration,
                                       engine::Object* owner);

// Starts `animation` once on the skeletal animation of `obj`, if it has one.
void PlaySkeletonOnce(engine::GameObject* obj, const std::string& animation);
// Stops and replays the particle systems under `obj`.
void RestartParticles(engine::GameObject* obj);

// Shows or hides the object `g` names; nothing when it is gone.
void SetActive(const engine::Ref<engine::GameObject>& g, bool on);

// An effect sound (MusicEnum) through the game's audio manager; nothing
// before the manager is made.
void PlaySound(const std::string& name);

}  // namespace UIEffects
