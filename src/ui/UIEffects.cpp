/*
 * Builds the small tweens and component lookups that screens and effects share. Each tween reads
 * and writes one value through a getter and a setter and has an object set as its target, which
 * ties its life to that object. The lookups accept a null object and do nothing or return an empty
 * result.
 */
#include "ui/UIEffects.h"

#include "app/App_61.h"
#include "audio/AudioManage_61.h"
#include "engine/canvas/ParticleSystem.h"
#include "engine/canvas/SkeletonAnimation.h"

namespace UIEffects {

// Reuses an existing group, so repeated calls do not stack components.
engine::CanvasGroup* EnsureGroup(engine::GameObject* obj) {
    if (!obj) return nullptr;
    if (auto* g = obj->GetComponent<engine::CanvasGroup>()) return g;
    return obj->AddComponent<engine::CanvasGroup>();
}

// The lambdas hold the group as a plain pointer, so the tween must not outlive it; SetTarget makes
// that link. The image tweens below rely on the same.
engine::ValueTween<float>* DOFade(engine::CanvasGroup* group, float end, float duration) {
    auto* tw = engine::DOTween::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; },
                                   end, duration);
    tw->SetTarget(group);
    return tw;
}

engine::ValueTween<float>* DOFade(engine::Image* image, float end, float duration) {
    auto* tw = engine::DOTween::To([image] { return image->color.a; },
                                   [image](float a) { image->color.a = a; }, end, duration);
    tw->SetTarget(image);
    return tw;
}

engine::ValueTween<float>* DOFillAmount(engine::Image* image, float end, float duration) {
    auto* tw = engine::DOTween::To([image] { return image->fillAmount(); },
                                   [image](float v) { image->SetFillAmount(v); }, end, duration);
    tw->SetTarget(image);
    return tw;
}

// Reads the whole colour first, so that only alpha changes and the tint keeps its red, green and
// blue.
void SetTintAlpha(engine::Material& m, float alpha) {
    engine::Color c = m.GetColor("_TintColor");
    c.a = alpha;
    m.SetColor("_TintColor", c);
}

engine::ValueTween<float>* DOTintAlpha(const std::shared_ptr<engine::Material>& m, float end, float duration,
                                       engine::Object* owner) {
    // The material lives as long as the tween holds it; the owner decides
    // when the tween dies.
    auto* tw = engine::DOTween::To([m] { return m->GetColor("_TintColor").a; },
                                   [m](float a) { SetTintAlpha(*m, a); }, end, duration);
    tw->SetTarget(owner);
    return tw;
}

std::vector<std::shared_ptr<engine::Material>> TintMaterials(engine::GameObject* holder) {
    std::vector<std::shared_ptr<engine::Material>> out;
    if (!holder) return out;
    // Systems without a material are left out, so callers can dereference each entry.
    for (engine::ParticleSystem* ps : holder->GetComponentsInChildren<engine::ParticleSystem>(true))
        if (ps->material) out.push_back(ps->material);
    return out;
}

void PlaySkeletonOnce(engine::GameObject* obj, const std::string& animation) {
    if (!obj) return;
    // Track 0, without looping.
    if (auto* skeleton = obj->GetComponent<engine::SkeletonAnimation>())
        skeleton->SetAnimation(0, animation, false);
}

void RestartParticles(engine::GameObject* obj) {
    if (!obj) return;
    // Acts on the one system the search returns, even if inactive. Stopping first lets a system
    // that is still playing begin again.
    if (auto* ps = obj->GetComponentInChildren<engine::ParticleSystem>(true)) {
        ps->Stop();
        ps->Play();
    }
}

void SetActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.Get()) o->SetActive(on);
}

void PlaySound(const std::string& name) {
    if (auto* audio = App_61::AudioManage_61.get()) audio->PlayEffect(name);
}

}  // namespace UIEffects
