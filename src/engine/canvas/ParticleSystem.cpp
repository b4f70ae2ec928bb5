/*
 * Keeps the clock and state of a particle effect without simulating single particles. Play starts
 * emitting; reaching the duration or calling Stop ends that, and the system stays playing until
 * startLifetime has passed, so the last particles can run out. Update moves this along with the
 * frame time and stands still while paused. The control calls act on this system alone or on the
 * tree of its object.
 */
#include "engine/canvas/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/resources/TemplateContext.h"

namespace engine {

// Starts with a material of its own, so tinting one system does not colour another.
ParticleSystem::ParticleSystem() : material(Material::Instance(nullptr)) {
    material->name = "Particle (Instance)";
}

template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
    if (!withChildren || !gameObject) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : gameObject->GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        // Resuming from a pause keeps the elapsed time; calling Play in any other state starts
        // again from zero.
        if (!p.paused || !p.playing) p.elapsed = 0;
        p.playing = p.emitting = true;
        p.paused = false;
    });
}

// The countdown since the stop is reset only while still emitting, so a second Stop does not
// prolong the effect.
void ParticleSystem::Stop(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        // Particles already out live on; the system stops once they are gone.
        if (p.emitting) p.sinceStop = 0;
        p.emitting = false;
        p.paused = false;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        if (p.playing) p.paused = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        // A system that has stopped emitting ends at once instead of waiting out startLifetime;
        // one still emitting plays on.
        if (!p.emitting) p.playing = false;
    });
}

Color ParticleSystem::TintColor() const {
    return material ? material->GetColor("_TintColor") : Color::White();
}

void ParticleSystem::SetTintColor(Color c) {
    if (!material) material = Material::Instance(nullptr);
    material->SetColor("_TintColor", c);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    playing = emitting = paused = false;
    elapsed = 0;
}

void ParticleSystem::Update() {
    if (!playing || paused) return;
    float dt = Engine::Get().clock.deltaTime;
    elapsed += dt;
    if (emitting) {
        if (elapsed >= duration) {
            // A duration of zero cannot loop, as fmod by zero gives no number; such a system stops
            // emitting at once.
            if (loop && duration > 0) {
                // The remainder is kept so loops do not drift: with a duration of 2, 2.5 becomes
                // 0.5, and a long frame may skip whole loops.
                elapsed = std::fmod(elapsed, duration);
            } else {
                emitting = false;
                // The overshoot already belongs to the fade-out: a duration of 5 reached at 5.25
                // starts the countdown at 0.25.
                sinceStop = elapsed - duration;
            }
        }
    } else {
        sinceStop += dt;
        if (sinceStop >= startLifetime) playing = false;
    }
}

void ParticleSystem::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    duration = ctx.Float(f, "duration", duration);
    loop = ctx.Bool(f, "loop", loop);
    playOnAwake = ctx.Bool(f, "playOnAwake", playOnAwake);
    startLifetime = ctx.Float(f, "startLifetime", startLifetime);
    startColor = ctx.ColorValue(f, "startColor", startColor);
    std::string mat = ctx.String(f, "material", "");
    if (!mat.empty()) {
        auto shared = Material::Load(mat);
        // Copied so that the tint set below does not reach the shared material in the cache.
        if (shared)
            material = Material::Instance(shared);
        else
            ctx.Error("material", "no material \"" + mat + "\"");
    }
    // Applied after the material, which would otherwise replace the tint.
    if (f.contains("tintColor")) SetTintColor(ctx.ColorValue(f, "tintColor", TintColor()));
}

}  // namespace engine
