#pragma once
// Sound through SDL2_mixer: one mixer channel per voice, chunks cached by
// file. Without a sound device it stays silent (logged once) and the game runs
// on: the engine keeps the clip clock either way.
//
// The mix is made in float samples, which may add up past full scale when
// several sounds overlap (a reward burst plays six arrivals at once); a peak
// limiter over the finished mix keeps it under full scale before it reaches
// the device, so overlaps get quieter instead of clipping.

#include <SDL2/SDL_mixer.h>

#include <map>
#include <string>

#include "engine/sound/IAudioBackend.h"
#include "engine/sound/SoundLimiter.h"

class MixerAudioBackend : public engine::IAudioBackend {
public:
    MixerAudioBackend();
    ~MixerAudioBackend() override;
    bool Available() const { return open; }

    void Play(engine::VoiceId voice, const engine::AudioClip& clip,
              const engine::VoiceParams& params) override;
    void Stop(engine::VoiceId voice) override;
    void Pause(engine::VoiceId voice) override;
    void Resume(engine::VoiceId voice) override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    void Ended(engine::VoiceId voice) override { Stop(voice); }

private:
    Mix_Chunk* ChunkFor(const engine::AudioClip& clip);
    int ChannelOf(engine::VoiceId voice) const;

    static void LimitMix(void* self, Uint8* stream, int bytes);

    bool open = false;
    int outputChannels = 2;
    engine::SoundLimiter limiter;  // used on the sound device's thread only
    std::map<std::string, Mix_Chunk*> chunks;
    std::map<engine::VoiceId, int> channels;
};
