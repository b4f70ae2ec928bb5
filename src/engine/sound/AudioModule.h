#pragma once
// Keeps every playing voice and its clock. Playback time advances in unscaled
// frame time (sound does not slow down with the game's time scale), so a clip
// that is not looping ends - and its source stops reporting isPlaying - when
// its length has passed, in headless runs exactly as with a device.

#include <map>
#include <memory>

#include "engine/core/EngineModule.h"
#include "engine/core/Object.h"
#include "engine/sound/IAudioBackend.h"
#include "engine/sound/NullAudioBackend.h"

namespace engine {

class AudioSource;

class AudioModule : public EngineModule {
public:
    AudioModule();
    ~AudioModule() override;
    // The module of the current engine, added when missing. Boot code adds it
    // up front; this is for tests and first use.
    static AudioModule& Ensure();
    // nullptr when the current engine has none (or no engine runs).
    static AudioModule* Find();

    void SetBackend(std::unique_ptr<IAudioBackend> backend);
    IAudioBackend& Backend() { return *backend; }
    // The recording backend, or nullptr when a device backend is in use.
    NullAudioBackend* Null();

    VoiceId Start(AudioSource* owner, std::shared_ptr<AudioClip> clip, const VoiceParams& params);
    void Stop(VoiceId voice);
    void Pause(VoiceId voice);
    void Resume(VoiceId voice);
    void SetVolume(VoiceId voice, float volume);
    void SetLoop(VoiceId voice, bool loop);
    bool IsLive(VoiceId voice) const { return voices.count(voice) > 0; }
    bool IsPaused(VoiceId voice) const;
    float Time(VoiceId voice) const;  // seconds into the clip
    // Every voice of a source (its clip and its one-shots).
    void StopAll(const AudioSource* owner);
    int LiveCount() const { return static_cast<int>(voices.size()); }

    void OnUpdate() override;
    int Order() const override { return 50; }

private:
    struct Voice {
        Ref<AudioSource> owner;
        const AudioSource* ownerRaw = nullptr;
        std::shared_ptr<AudioClip> clip;
        float time = 0;
        bool loop = false;
        bool paused = false;
        long startFrame = 0;
    };
    std::unique_ptr<IAudioBackend> backend;
    std::map<VoiceId, Voice> voices;
    VoiceId nextVoice = 1;
};

}  // namespace engine
