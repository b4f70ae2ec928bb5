/*
 * Turns the play, pause and volume calls on one object into voices of the AudioModule. The main
 * clip has a single voice id in `main`, while each one-shot gets an entry in `shots` with its own
 * volume scale. Voices end on the module's clock without notice to the source, so ids here may be
 * stale and are checked against the module when it matters.
 */
#include "engine/sound/AudioSource.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resources/TemplateContext.h"
#include "engine/sound/AudioModule.h"

namespace engine {

AudioSource::~AudioSource() {
    if (AudioModule* m = AudioModule::Find()) m->StopAll(this);
}

void AudioSource::SetVolume(float v) {
    volumeValue = std::clamp(v, 0.0f, 1.0f);
    AudioModule* m = AudioModule::Find();
    if (!m) return;
    m->SetVolume(main, Effective(1));
    // The source volume multiplies each shot's own scale: 0.5 with a shot scale of 0.5 gives 0.25.
    // Voices that have ended are skipped by the module.
    for (const Shot& s : shots) m->SetVolume(s.voice, Effective(s.scale));
}

void AudioSource::SetMute(bool value) {
    if (muteValue == value) return;
    muteValue = value;
    // Passing the unchanged volume recomputes the effective level of all voices. Muting never
    // alters volumeValue, so unmuting brings the old level back.
    SetVolume(volumeValue);
}

void AudioSource::Play() {
    AudioModule& m = AudioModule::Ensure();
    // The previous main voice stops before the clip is checked, so Play with no clip still
    // silences it. One-shots play on.
    m.Stop(main);
    main = 0;
    paused = false;
    if (!clip) {
        Log::Warning("AudioSource on \"" + name() + "\": Play without a clip");
        return;
    }
    VoiceParams p;
    p.volume = Effective(1);
    p.loop = loop;
    p.source = name();
    main = m.Start(this, clip, p);
}

void AudioSource::Stop() {
    paused = false;
    if (AudioModule* m = AudioModule::Find()) m->StopAll(this);
    main = 0;
    shots.clear();
}

void AudioSource::Pause() {
    AudioModule* m = AudioModule::Find();
    if (!m) return;
    paused = true;
    m->Pause(main);
    for (const Shot& s : shots) m->Pause(s.voice);
}

void AudioSource::UnPause() {
    AudioModule* m = AudioModule::Find();
    // Without an earlier Pause there is nothing to resume.
    if (!m || !paused) return;
    paused = false;
    m->Resume(main);
    for (const Shot& s : shots) m->Resume(s.voice);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("AudioSource on \"" + name() + "\": PlayOneShot without a clip");
        return;
    }
    AudioModule& m = AudioModule::Ensure();
    // Dropping ended shots before adding one keeps the list from growing with every sound played.
    PruneShots();
    VoiceParams p;
    p.volume = Effective(volumeScale);
    p.oneShot = true;
    p.source = name();
    if (VoiceId id = m.Start(this, std::move(oneShot), p)) shots.push_back({id, volumeScale});
}

// Const because isPlaying calls it; `shots` is mutable for that reason. With no module, the whole
// list is dropped.
void AudioSource::PruneShots() const {
    AudioModule* m = AudioModule::Find();
    shots.erase(
        std::remove_if(shots.begin(), shots.end(), [&](const Shot& s) { return !m || !m->IsLive(s.voice); }),
        shots.end());
}

bool AudioSource::isPlaying() const {
    AudioModule* m = AudioModule::Find();
    if (!m) return false;
    if (m->IsLive(main) && !m->IsPaused(main)) return true;
    PruneShots();
    for (const Shot& s : shots)
        if (!m->IsPaused(s.voice)) return true;
    return false;
}

float AudioSource::time() const {
    AudioModule* m = AudioModule::Find();
    return m ? m->Time(main) : 0;
}

void AudioSource::ApplyLoop() {
    // Runs on each Update so that a write to the public `loop` field reaches a voice already
    // playing. The module passes on only real changes.
    if (main)
        if (AudioModule* m = AudioModule::Find()) m->SetLoop(main, loop);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Deserialize(const nlohmann::json& fields, TemplateContext& ctx) {
    std::string path = ctx.String(fields, "clip", "");
    if (!path.empty()) {
        clip = AudioClip::Load(path);
        if (!clip) ctx.Error("clip", "no sound at \"" + path + "\"");
    }
    loop = ctx.Bool(fields, "loop", loop);
    playOnAwake = ctx.Bool(fields, "playOnAwake", playOnAwake);
    // Set directly rather than through SetVolume, so voices already playing keep their level.
    volumeValue = std::clamp(ctx.Float(fields, "volume", volumeValue), 0.0f, 1.0f);
    muteValue = ctx.Bool(fields, "mute", muteValue);
}

}  // namespace engine
