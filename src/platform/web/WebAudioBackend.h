#pragma once
// Sound through the browser's Web Audio: each clip file is decoded once by the
// browser (decodeAudioData), each voice is one buffer source behind its own
// gain. Browsers start audio only after a user gesture; until then voices are
// kept and the context resumes on the first touch, click or key. Pausing a
// voice remembers where it was and starts a new source there on resume (a
// buffer source cannot pause). The engine keeps the clip clock either way.

#include <cstdint>
#include <map>
#include <set>

#include "engine/sound/IAudioBackend.h"

class WebAudioBackend : public engine::IAudioBackend {
public:
    WebAudioBackend();
    ~WebAudioBackend() override;

    void Play(engine::VoiceId voice, const engine::AudioClip& clip,
              const engine::VoiceParams& params) override;
    void Stop(engine::VoiceId voice) override;
    void Pause(engine::VoiceId voice) override;
    void Resume(engine::VoiceId voice) override;
    void SetVolume(engine::VoiceId voice, float volume) override;
    void SetLoop(engine::VoiceId voice, bool loop) override;
    void Ended(engine::VoiceId voice) override { Stop(voice); }

    // Voices the page still holds (tests, and a bounded page over long runs).
    static int LiveVoices();
};
