/*
 * Simulates one effect's particles on the CPU. Each LateUpdate first emits, from bursts and a
 * steady rate, then ages and moves the particles and drops the expired ones. A ParticleSystem on
 * the same object, when present, decides whether to emit and supplies the time, default lifetime
 * and tint. Instances list themselves in a shared list, through which they can be drawn using
 * ColorOf and SizeOf. Awake must seed the random state before the first Emit.
 */
#include "engine/scene/ParticleRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstanceList.h"
#include "engine/resources/TemplateContext.h"
#include "engine/scene/SceneRenderer.h"

namespace engine {

namespace {
using ParticleRenderers = InstanceList<ParticleRenderer>;
uint32_t nextSeed = 0x9E3779B9u;
}  // namespace

ParticleRenderer::ParticleRenderer() {
    ParticleRenderers::Add(this);
    SceneRenderer::Ensure();
}

ParticleRenderer::~ParticleRenderer() {
    ParticleRenderers::Remove(this);
}

const std::vector<ParticleRenderer*>& ParticleRenderer::All() {
    return ParticleRenderers::All();
}

void ParticleRenderer::Awake() {
    // Its own stream: effects must not move the game's random sequence.
    nextSeed = nextSeed * 1664525u + 1013904223u;
    // The low bit is forced on because a zero state would stay zero forever in Random01.
    state = seed ? seed : nextSeed | 1u;
}

float ParticleRenderer::Random01() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The low 24 bits fit a float exactly, so the result runs from 0 to 1 with both ends possible.
    return (state & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

ParticleSystem* ParticleRenderer::System() const {
    return gameObject ? gameObject->GetComponent<ParticleSystem>() : nullptr;
}

float ParticleRenderer::LifeOfNew() const {
    // The floor of 0.01 keeps a particle's life above zero, as ColorOf and SizeOf divide by it.
    if (lifetime >= 0) return std::max(lifetime, 0.01f);
    ParticleSystem* ps = System();
    return ps ? std::max(ps->startLifetime, 0.01f) : 1.0f;
}

void ParticleRenderer::Emit(int n) {
    Transform* t = transform();
    const Vector3 origin = t->position();
    const Quaternion rot = t->rotation();
    Vector3 axis = (rot * direction).Normalized();
    // A direction of zero length has no axis to tilt from, so up stands in. The side vector below
    // switches to a cross with right when the axis is nearly vertical, where a cross with up would
    // shrink to nothing.
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Up();
    // Any vector across the axis, to tip it by the spread.
    Vector3 side = std::fabs(axis.y) < 0.9f ? Vector3::Cross(axis, Vector3::Up()).Normalized()
                                            : Vector3::Cross(axis, Vector3::Right()).Normalized();
    // The cap is tested for each particle; what does not fit is dropped, not owed to a later
    // frame.
    for (int i = 0; i < n && static_cast<int>(particles.size()) < maxParticles; ++i) {
        Particle p;
        // Each axis spans minus half to plus half of the box, turned with the object but not
        // scaled by it. The order of the random draws is part of a fixed seed's result, so
        // reordering them changes the effect.
        Vector3 local{(Random01() - 0.5f) * boxSize.x, (Random01() - 0.5f) * boxSize.y,
                      (Random01() - 0.5f) * boxSize.z};
        p.position = origin + rot * local;
        float tilt = spread * Random01();
        float around = 360.0f * Random01();
        // Tilt away from the axis first, then turn around it; the other way round, the turn would
        // leave the axis where it was and have no effect.
        Vector3 d = Quaternion::AngleAxis(around, axis) * (Quaternion::AngleAxis(tilt, side) * axis);
        p.velocity = d * (speedMin + (speedMax - speedMin) * Random01());
        // Lives vary by a quarter either way: a lifetime of 2 gives 1.5 to 2.5 seconds.
        p.life = LifeOfNew() * (0.75f + 0.5f * Random01());
        p.angle = spin * Random01();
        particles.push_back(p);
    }
}

void ParticleRenderer::LateUpdate() {
    const float dt = Engine::Get().clock.deltaTime;
    ParticleSystem* ps = System();
    const bool emitting = ps ? ps->isEmitting() && !ps->isPaused() : true;
    const bool paused = ps && ps->isPaused();
    if (emitting) {
        // A burst when the effect starts and again each time a loop comes round.
        const float now = ps ? ps->time() : 0;
        // Time running backwards marks a new loop, such as 0.29 followed by 0.01. The small margin
        // ignores rounding noise.
        if (!wasEmitting || (ps && now + 1e-4f < lastTime)) Emit(burst);
        lastTime = now;
        // Fractions carry over between frames: at rate 50 and dt 0.016, the first frame owes 0.8
        // and emits none, the second reaches 1.6, emits one and keeps 0.6.
        carry += rate * dt;
        int n = static_cast<int>(carry);
        carry -= static_cast<float>(n);
        if (n > 0) Emit(n);
    }
    wasEmitting = emitting;
    // A pause freezes living particles, whereas after a plain stop they go on to the end of their
    // lives.
    if (paused) return;
    // Clamped at zero so that a long frame with strong drag stops a particle instead of reversing
    // it.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.velocity = p.velocity * keep;
        p.position = p.position + p.velocity * dt;
    }
    particles.erase(
        std::remove_if(particles.begin(), particles.end(), [](const Particle& p) { return p.age >= p.life; }),
        particles.end());
}

void ParticleRenderer::OnDisable() {
    particles.clear();
    wasEmitting = false;
    carry = 0;
}

Color ParticleRenderer::ColorOf(const Particle& p) const {
    Color c = Color::Lerp(colorStart, colorEnd, p.age / p.life);
    if (ParticleSystem* ps = System()) {
        Color tint = ps->TintColor();
        Color start = ps->startColor;
        c = {c.r * tint.r * start.r, c.g * tint.g * start.g, c.b * tint.b * start.b, c.a * tint.a * start.a};
    }
    return c;
}

float ParticleRenderer::SizeOf(const Particle& p) const {
    return sizeStart + (sizeEnd - sizeStart) * std::clamp(p.age / p.life, 0.0f, 1.0f);
}

void ParticleRenderer::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    mesh = ctx.String(f, "mesh", mesh);
    texture = ctx.String(f, "texture", texture);
    unlit = ctx.Bool(f, "unlit", unlit);
    rate = std::max(0.0f, ctx.Float(f, "rate", rate));
    burst = std::max(0, ctx.Int(f, "burst", burst));
    lifetime = ctx.Float(f, "lifetime", lifetime);
    Vector2 speed = ctx.Vec2(f, "speed", {speedMin, speedMax});
    // The two speeds may come in either order; [9, 4] reads as 4 to 9. The size pair below keeps
    // its order, since it means start and end.
    speedMin = std::min(speed.x, speed.y);
    speedMax = std::max(speed.x, speed.y);
    direction = ctx.Vec3(f, "direction", direction);
    spread = std::clamp(ctx.Float(f, "spread", spread), 0.0f, 180.0f);
    gravity = ctx.Float(f, "gravity", gravity);
    drag = std::max(0.0f, ctx.Float(f, "drag", drag));
    boxSize = ctx.Vec3(f, "box", boxSize);
    Vector2 size = ctx.Vec2(f, "size", {sizeStart, sizeEnd});
    sizeStart = std::max(0.0f, size.x);
    sizeEnd = std::max(0.0f, size.y);
    colorStart = ctx.ColorValue(f, "colorStart", colorStart);
    colorEnd = ctx.ColorValue(f, "colorEnd", colorEnd);
    spin = ctx.Float(f, "spin", spin);
    maxParticles = std::clamp(ctx.Int(f, "maxParticles", maxParticles), 0, 5000);
    // Negative seeds become 0, which selects a stream of its own. Awake is what copies the seed
    // into the state, so it has to be read before that.
    seed = static_cast<uint32_t>(std::max(0, ctx.Int(f, "seed", 0)));
}

}  // namespace engine
