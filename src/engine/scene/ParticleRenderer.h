#pragma once
// What a particle effect of the 3D scene looks like: a small simulation of
// billboards (or meshes) that emits while the ParticleSystem on the same
// object emits, and on its own while active when there is none. The
// ParticleSystem stays the clock the game code plays, stops and fades (its
// tint colour multiplies every particle); this only draws.
//
//   { "type": "ParticleSystem", "duration": 0.3, "loop": false, "startLifetime": 0.6 },
//   { "type": "ParticleRenderer", "texture": "UIRes/common/fx_sparkle", "burst": 24,
//     "speed": [4, 9], "spread": 70, "gravity": -12, "size": [0.35, 0.05],
//     "colorStart": "#FFE890", "colorEnd": "#FF602000" }

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class ParticleSystem;

class ParticleRenderer : public Behaviour {
public:
    ParticleRenderer();
    ~ParticleRenderer() override;

    std::string mesh = "billboard";  // "billboard" faces the camera; other names are drawn as they are
    std::string texture;             // picture on billboards; empty = plain quad
    bool unlit = true;
    float rate = 0;       // particles a second while emitting
    int burst = 0;        // particles at once when the effect (re)starts
    float lifetime = -1;  // seconds; below 0 = the ParticleSystem's startLifetime (or 1)
    float speedMin = 1, speedMax = 2;
    Vector3 direction = Vector3::Up();       // in the object's space
    float spread = 30;                       // half-angle of the cone around `direction`, degrees
    float gravity = 0;                       // world y acceleration
    float drag = 0;                          // share of speed lost a second
    Vector3 boxSize;                         // emitted from anywhere in this local box (zero: the origin)
    float sizeStart = 0.3f, sizeEnd = 0.3f;  // world units
    Color colorStart = Color::White();
    Color colorEnd = Color(1, 1, 1, 0);
    float spin = 360;  // billboards start turned by up to this many degrees (0 keeps pictures upright)
    int maxParticles = 200;
    uint32_t seed = 0;  // 0: a different stream per effect

    struct Particle {
        Vector3 position, velocity;
        float age = 0, life = 1, angle = 0;  // angle: degrees about the view axis
    };
    const std::vector<Particle>& Particles() const { return particles; }
    // The colour and size of one particle now, the tint applied.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    // Adds n particles now.
    void Emit(int n);
    void ClearParticles() { particles.clear(); }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;

    static const std::vector<ParticleRenderer*>& All();

private:
    float Random01();
    float LifeOfNew() const;
    ParticleSystem* System() const;

    std::vector<Particle> particles;
    float carry = 0;  // fraction of a particle owed by `rate`
    bool wasEmitting = false;
    float lastTime = 0;
    uint32_t state = 0;
};

}  // namespace engine
