#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {

void Random::Seed(uint32_t seed) {
    // Same initialisation as the phone engine's: a 32-bit LCG fills the state.
    x = seed;
    y = x * 1812433253u + 1u;
    z = y * 1812433253u + 1u;
    w = z * 1812433253u + 1u;
}

uint32_t Random::NextU32() {
    uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    return w;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextU32() % span));
}

float Random::Range(float min, float max) {
    // 23 random mantissa bits over [0, 1], both ends reachable.
    float t = static_cast<float>(NextU32() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
    return min + (max - min) * t;
}

Random& Random::Global() {
    static Random fallback;
    Engine* e = Engine::Current();
    return e ? e->random : fallback;
}

}  // namespace engine
