#pragma once
// The engine's one generator (xorshift128). Integer draws exclude the maximum,
// real draws include both ends.

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint32_t seed = 0x2545F491u) { Seed(seed); }
    void Seed(uint32_t seed);
    uint32_t NextU32();
    // [min, max); returns min when max <= min.
    int Range(int min, int max);
    // [min, max]
    float Range(float min, float max);
    float Value() { return Range(0.0f, 1.0f); }

    // The generator of the running engine.
    static Random& Global();

private:
    uint32_t x = 0, y = 0, z = 0, w = 0;
};

}  // namespace engine
