#pragma once
// The headless sound device: plays nothing and records the requests, so tests
// can ask what was played, what was stopped and what is sounding now.

#include <map>
#include <string>
#include <vector>

#include "engine/sound/IAudioBackend.h"

namespace engine {

class NullAudioBackend : public IAudioBackend {
public:
    enum class Kind { Play, Stop, Pause, Resume, Volume, Ended };
    struct Event {
        Kind kind;
        VoiceId voice;
        std::string clip;  // clip name
        float volume = 1;
        bool loop = false;
        bool oneShot = false;
        std::string source;
    };

    void Play(VoiceId voice, const AudioClip& clip, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Ended(VoiceId voice) override;

    // The most recent requests, oldest first. A headless game may run for hours
    // (the autoplay soak plays a thousand levels), so the record is bounded:
    // once it holds kHistoryLimit requests the older half is dropped. The
    // queries below see only what is kept; a test reads a handful.
    static constexpr size_t kHistoryLimit = 4096;
    std::vector<Event> events;
    // Clip names in the order they started.
    std::vector<std::string> Played() const;
    int PlayCount(const std::string& clip) const;
    int StopCount(const std::string& clip) const;
    // Clip names of the voices sounding now (not stopped, ended or paused).
    std::vector<std::string> Sounding() const;
    bool IsSounding(const std::string& clip) const;
    void Clear();

private:
    struct Voice {
        std::string clip;
        std::string source;
        bool paused = false;
        bool loop = false;
        float volume = 1;
    };
    std::map<VoiceId, Voice> live;
    void Record(Kind kind, VoiceId voice);
    void Push(Event e);
};

}  // namespace engine
