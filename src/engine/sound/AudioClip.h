#pragma once
// A sound by resource path ("Audio/button" -> content/Resources/Audio/button.wav).
// Only the header is read: the length drives playback time in the engine, and
// a device backend opens `file` itself.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioClip {
public:
    std::string name;  // last path element, as the engine names clips
    std::string path;  // resource path it was loaded by
    std::filesystem::path file;
    int frequency = 0;  // samples per second
    int channels = 0;
    int bitsPerSample = 0;
    long samples = 0;  // per channel
    float length = 0;  // seconds

    // Cached per path. nullptr when there is no such file (not logged: callers
    // decide whether a missing sound is worth a line); a file that is not a
    // readable WAV is logged with its path and also gives nullptr.
    static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
    // Parses a WAV file (PCM or IEEE float, any chunk order). False, with
    // `error` set, when it is not one.
    static bool ReadWavHeader(const std::filesystem::path& file, AudioClip& out, std::string& error);
    // A clip that exists only in memory (tests, generated sounds).
    static std::shared_ptr<AudioClip> Create(const std::string& name, float lengthSeconds,
                                             int frequency = 44100);
    static void ClearCache();
};

}  // namespace engine
