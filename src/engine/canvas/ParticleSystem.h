#pragma once
// Stand-in for a particle effect: no particles are simulated, but the effect
// plays for its duration (plus the last particles' lifetime), restarts when
// looping, and carries its own material instance whose "_TintColor" the pop-up
// animations fade. Play and Stop reach the child systems by default.

#include <memory>

#include "engine/canvas/Material.h"
#include "engine/core/Behaviour.h"

namespace engine {

class ParticleSystem : public Behaviour {
public:
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 1;
    Color startColor = Color::White();
    std::shared_ptr<Material> material;  // an instance of its own, made at creation

    ParticleSystem();
    bool isPlaying() const { return playing && !paused; }
    bool isPaused() const { return paused; }
    bool isStopped() const { return !playing && !emitting; }
    bool isEmitting() const { return emitting; }
    float time() const { return elapsed; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);

    // The material's "_TintColor" (white until set).
    Color TintColor() const;
    void SetTintColor(Color c);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;

private:
    template <class F>
    void ForTree(bool withChildren, F&& f);
    bool playing = false, emitting = false, paused = false;
    float elapsed = 0, sinceStop = 0;
};

}  // namespace engine
