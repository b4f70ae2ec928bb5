#include "engine/sound/SoundLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SoundLimiter::Process(float* samples, size_t frames, int channels) {
    if (!samples || channels <= 0 || ceiling <= 0) return;
    // The share of the distance to unity gain recovered each frame: after
    // releaseSeconds the gain has come back about 95 % of the way.
    const float perFrame =
        releaseSeconds > 0 && sampleRate > 0 ? 1 - std::exp(-3.0f / (releaseSeconds * sampleRate)) : 1;
    for (size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * static_cast<size_t>(channels);
        float peak = 0;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
        const float needed = peak > ceiling ? ceiling / peak : 1;
        // Down at once (no sample may pass the ceiling), up slowly (no pumping).
        currentGain = std::min(needed, currentGain + (1 - currentGain) * perFrame);
        if (currentGain != 1)
            for (int c = 0; c < channels; ++c) frame[c] *= currentGain;
    }
}

}  // namespace engine
