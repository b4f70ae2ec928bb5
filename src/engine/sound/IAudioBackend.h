#pragma once
// What the engine asks of a sound device. A voice is one playing instance: the
// main clip of a source, or one of its one-shots. The engine keeps the clock
// (so headless runs end clips at the same virtual moment as a real device
// would); a backend only makes the sound.

#include <cstdint>
#include <string>

#include "engine/sound/AudioClip.h"

namespace engine {

using VoiceId = uint64_t;

struct VoiceParams {
    float volume = 1;  // 0..1, mute already applied
    bool loop = false;
    bool oneShot = false;
    float startTime = 0;  // seconds into the clip
    std::string source;   // name of the source's object, for logs and tests
};

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual void Play(VoiceId voice, const AudioClip& clip, const VoiceParams& params) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) { (void)voice, (void)loop; }
    // The engine's clock says the voice reached its end (no Stop follows).
    virtual void Ended(VoiceId voice) { (void)voice; }
    virtual void Update() {}
};

}  // namespace engine
