#pragma once
// A peak limiter for the final mix: overlapping sounds add up past full scale,
// and a device that takes 16-bit samples would clip them into a crackle. Run
// over the mixed float samples just before they leave for the device, it
// keeps every sample within `ceiling`: the gain drops at once to what the
// loudest channel of a frame needs and climbs back to 1 over `releaseSeconds`
// once the peak has passed. Sounds that fit under the ceiling pass unchanged.

#include <cstddef>

namespace engine {

class SoundLimiter {
public:
    float ceiling = 0.9f;         // highest sample value let through (about -0.9 dBFS)
    float releaseSeconds = 0.2f;  // time to recover most of the way to unity gain
    int sampleRate = 44100;

    // `samples` holds `frames` frames of `channels` interleaved samples, changed in place.
    void Process(float* samples, size_t frames, int channels);
    float gain() const { return currentGain; }
    void Reset() { currentGain = 1; }

private:
    float currentGain = 1;
};

}  // namespace engine
