#pragma once
// A sound emitter on an object: one clip that Play starts (and restarts), plus
// any number of overlapping one-shots. Stop ends both, as the phone engine's
// sources do; deactivating or destroying the object stops everything.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/IAudioBackend.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;

    float volume() const { return volumeValue; }
    void SetVolume(float v);
    bool mute() const { return muteValue; }
    void SetMute(bool m);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    // The clip or a one-shot is sounding (a paused source is not playing).
    bool isPlaying() const;
    float time() const;  // seconds into the clip

    void Update() override { ApplyLoop(); }
    void OnEnable() override;
    void OnDisable() override;
    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;

private:
    float Effective(float scale) const { return muteValue ? 0 : volumeValue * scale; }
    void PruneShots() const;
    void ApplyLoop();

    float volumeValue = 1;
    bool muteValue = false;
    VoiceId main = 0;
    bool paused = false;
    struct Shot {
        VoiceId voice;
        float scale;
    };
    mutable std::vector<Shot> shots;
};

}  // namespace engine
