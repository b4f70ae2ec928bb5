/*
 * Keeps the table of live voices and drives the sound backend from it. AudioSource calls Start and
 * holds on to the returned id; later calls with that id look the voice up first, so an id that has
 * ended or been stopped is ignored and the backend doesn't hear of it. OnUpdate advances the
 * clocks, removes voices that are finished or have lost their source, and then lets the backend do
 * its own update.
 */
#include "engine/sound/AudioModule.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/sound/AudioSource.h"

namespace engine {

AudioModule::AudioModule() : backend(std::make_unique<NullAudioBackend>()) {}
AudioModule::~AudioModule() = default;

AudioModule& AudioModule::Ensure() {
    Engine& e = Engine::Get();
    if (auto* m = e.GetModule<AudioModule>()) return *m;
    return *e.AddModule<AudioModule>();
}

AudioModule* AudioModule::Find() {
    Engine* e = Engine::Current();
    return e ? e->GetModule<AudioModule>() : nullptr;
}

// The old backend gets no Stop calls, and ids handed out earlier are no longer live. A null
// argument installs the silent backend, so `backend` is never null.
void AudioModule::SetBackend(std::unique_ptr<IAudioBackend> b) {
    // Voices belong to the old device; they end with it.
    voices.clear();
    backend = b ? std::move(b) : std::make_unique<NullAudioBackend>();
}

NullAudioBackend* AudioModule::Null() {
    return dynamic_cast<NullAudioBackend*>(backend.get());
}

VoiceId AudioModule::Start(AudioSource* owner, std::shared_ptr<AudioClip> clip, const VoiceParams& params) {
    if (!clip) return 0;
    // Ids count up from 1, which leaves 0 free to mean "no voice", as returned for a null clip.
    VoiceId id = nextVoice++;
    Voice v;
    v.owner = owner;
    v.ownerRaw = owner;
    v.clip = clip;
    v.time = params.startTime;
    v.loop = params.loop;
    v.startFrame = Engine::Get().clock.frameCount;
    voices[id] = std::move(v);
    backend->Play(id, *clip, params);
    return id;
}

void AudioModule::Stop(VoiceId voice) {
    if (voices.erase(voice)) backend->Stop(voice);
}

void AudioModule::Pause(VoiceId voice) {
    if (auto it = voices.find(voice); it != voices.end() && !it->second.paused) {
        it->second.paused = true;
        backend->Pause(voice);
    }
}

void AudioModule::Resume(VoiceId voice) {
    if (auto it = voices.find(voice); it != voices.end() && it->second.paused) {
        it->second.paused = false;
        backend->Resume(voice);
    }
}

void AudioModule::SetVolume(VoiceId voice, float volume) {
    if (voices.count(voice)) backend->SetVolume(voice, volume);
}

void AudioModule::SetLoop(VoiceId voice, bool loop) {
    if (auto it = voices.find(voice); it != voices.end() && it->second.loop != loop) {
        it->second.loop = loop;
        backend->SetLoop(voice, loop);
    }
}

bool AudioModule::IsPaused(VoiceId voice) const {
    auto it = voices.find(voice);
    return it != voices.end() && it->second.paused;
}

float AudioModule::Time(VoiceId voice) const {
    auto it = voices.find(voice);
    return it == voices.end() ? 0 : it->second.time;
}

void AudioModule::StopAll(const AudioSource* owner) {
    // Ids are gathered first because Stop erases from the map being walked. The raw pointer is
    // only compared, so this also works from the source's destructor.
    std::vector<VoiceId> ids;
    for (auto& [id, v] : voices)
        if (v.ownerRaw == owner) ids.push_back(id);
    for (VoiceId id : ids) Stop(id);
}

void AudioModule::OnUpdate() {
    Engine& e = Engine::Get();
    float dt = e.clock.unscaledDeltaTime;
    std::vector<VoiceId> ended;
    for (auto& [id, v] : voices) {
        // A voice whose source is gone stops with it (the source's destructor
        // normally did this already).
        if (!v.owner && v.ownerRaw) {
            ended.push_back(id);
            continue;
        }
        // A voice started during this frame waits until the next one, so it isn't charged for time
        // before it began.
        if (v.paused || v.startFrame == e.clock.frameCount) continue;
        v.time += dt;
        float len = v.clip->length;
        if (v.time >= len) {
            // A loop keeps the overshoot: with a length of 2, time 2.15 becomes 0.15. A clip of
            // zero length ends even when looping, as fmod by zero gives no usable time.
            if (v.loop && len > 0)
                v.time = std::fmod(v.time, len);
            else
                ended.push_back(id);
        }
    }
    for (VoiceId id : ended) {
        voices.erase(id);
        backend->Ended(id);
    }
    backend->Update();
}

}  // namespace engine
