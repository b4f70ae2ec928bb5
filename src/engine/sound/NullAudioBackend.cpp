/*
 * Stands in for a device by keeping two records: `live`, the state of each voice that has not
 * stopped or ended, and `events`, a bounded history of requests. Play adds a voice, Stop and Ended
 * remove it, and the calls between change its state and log an event with a snapshot of it. Played
 * and the counts read the history, while Sounding and IsSounding read the live voices, so trimming
 * or clearing the history doesn't affect them.
 */
#include "engine/sound/NullAudioBackend.h"

#include <algorithm>

namespace engine {

// At 4096 events the oldest 2048 go, leaving 2049 after the new one is added.
void NullAudioBackend::Push(Event e) {
    // Halving (rather than dropping one at a time) keeps the cost per request
    // constant and the vector's storage at one size for the whole run.
    if (events.size() >= kHistoryLimit)
        events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(kHistoryLimit / 2));
    events.push_back(std::move(e));
}

// Copies clip, volume, loop and source from the live voice, so it must run before the voice is
// erased. The oneShot flag isn't kept per voice and is set only on Play events.
void NullAudioBackend::Record(Kind kind, VoiceId voice) {
    auto it = live.find(voice);
    Event e{kind, voice, {}, 1, false, false, {}};
    if (it != live.end()) {
        e.clip = it->second.clip;
        e.volume = it->second.volume;
        e.loop = it->second.loop;
        e.source = it->second.source;
    }
    Push(std::move(e));
}

void NullAudioBackend::Play(VoiceId voice, const AudioClip& clip, const VoiceParams& params) {
    live[voice] = Voice{clip.name, params.source, false, params.loop, params.volume};
    Push({Kind::Play, voice, clip.name, params.volume, params.loop, params.oneShot, params.source});
}

void NullAudioBackend::Stop(VoiceId voice) {
    if (!live.count(voice)) return;
    Record(Kind::Stop, voice);
    live.erase(voice);
}

void NullAudioBackend::Pause(VoiceId voice) {
    if (auto it = live.find(voice); it != live.end()) {
        it->second.paused = true;
        Record(Kind::Pause, voice);
    }
}

void NullAudioBackend::Resume(VoiceId voice) {
    if (auto it = live.find(voice); it != live.end()) {
        it->second.paused = false;
        Record(Kind::Resume, voice);
    }
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = live.find(voice); it != live.end()) {
        // Stored before recording, so the event carries the new volume.
        it->second.volume = volume;
        Record(Kind::Volume, voice);
    }
}

void NullAudioBackend::SetLoop(VoiceId voice, bool loop) {
    // Logs no event of its own; the new value shows up in later events of this voice.
    if (auto it = live.find(voice); it != live.end()) it->second.loop = loop;
}

void NullAudioBackend::Ended(VoiceId voice) {
    if (!live.count(voice)) return;
    Record(Kind::Ended, voice);
    live.erase(voice);
}

std::vector<std::string> NullAudioBackend::Played() const {
    std::vector<std::string> out;
    for (const Event& e : events)
        if (e.kind == Kind::Play) out.push_back(e.clip);
    return out;
}

int NullAudioBackend::PlayCount(const std::string& clip) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const Event& e) {
        return e.kind == Kind::Play && e.clip == clip;
    }));
}

// Counts explicit stops only; a clip that ran to its end is logged as Ended.
int NullAudioBackend::StopCount(const std::string& clip) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const Event& e) {
        return e.kind == Kind::Stop && e.clip == clip;
    }));
}

// The map is ordered by id and the module's ids rise, so names come in starting order, with
// duplicates kept.
std::vector<std::string> NullAudioBackend::Sounding() const {
    std::vector<std::string> out;
    for (const auto& [id, v] : live)
        if (!v.paused) out.push_back(v.clip);
    return out;
}

bool NullAudioBackend::IsSounding(const std::string& clip) const {
    for (const auto& [id, v] : live)
        if (!v.paused && v.clip == clip) return true;
    return false;
}

void NullAudioBackend::Clear() {
    events.clear();
}

}  // namespace engine
