// The limiter of the final mix: nothing passes the ceiling, quiet sound passes
// unchanged, and the gain recovers after a loud moment.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/sound/SoundLimiter.h"

namespace {

// Stereo frames of a sine at `amplitude` (both channels alike).
std::vector<float> Sine(float amplitude, size_t frames, float hz = 440, int rate = 44100) {
    std::vector<float> out(frames * 2);
    for (size_t i = 0; i < frames; ++i)
        out[2 * i] = out[2 * i + 1] = amplitude * std::sin(2 * 3.14159265f * hz * i / rate);
    return out;
}

float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float p = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

TEST(SoundLimiter, KeepsEverySampleUnderTheCeilingAndQuietSoundUntouched) {
    struct Case {
        const char* what;
        float amplitude;  // of the mix before limiting
        bool untouched;
    };
    // Two, four and eight overlapping half-scale sounds; one alone; silence.
    const Case cases[] = {{"one sound", 0.5f, true},     {"two at once", 1.0f, false},
                          {"four at once", 2.0f, false}, {"eight at once", 4.0f, false},
                          {"just under", 0.899f, true},  {"silence", 0.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SoundLimiter limiter;
        std::vector<float> mix = Sine(c.amplitude, 44100);
        const std::vector<float> before = mix;
        limiter.Process(mix.data(), mix.size() / 2, 2);
        EXPECT_LE(Peak(mix), limiter.ceiling + 1e-6f);
        if (c.untouched)
            EXPECT_EQ(mix, before);
        else
            EXPECT_GT(Peak(mix), 0.8f * limiter.ceiling) << "limited, not silenced";
    }
}

TEST(SoundLimiter, GainComesBackAfterALoudMomentAndStereoStaysBalanced) {
    engine::SoundLimiter limiter;
    // A loud tenth of a second, then a quiet second, processed in device-sized blocks.
    std::vector<float> mix = Sine(3.0f, 4410);
    std::vector<float> quiet = Sine(0.3f, 44100);
    mix.insert(mix.end(), quiet.begin(), quiet.end());
    mix[1] *= 0.5f;  // a frame louder on one side
    for (size_t at = 0; at < mix.size() / 2; at += 1024)
        limiter.Process(mix.data() + 2 * at, std::min<size_t>(1024, mix.size() / 2 - at), 2);
    EXPECT_LE(Peak(mix), limiter.ceiling + 1e-6f);
    EXPECT_NEAR(limiter.gain(), 1, 1e-3f) << "a second later the gain is back";
    EXPECT_NEAR(Peak(mix, mix.size() - 4410 * 2), 0.3f, 0.01f) << "quiet sound plays at its own level again";
    for (size_t i = 2; i < 4410 * 2; i += 2) ASSERT_EQ(mix[i], mix[i + 1]) << "one gain for both channels";
}

}  // namespace
