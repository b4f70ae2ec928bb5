/*
 * Plays gameplay music and effects through two audio sources on one object. Starting a sound by
 * name needs both this object's own switch and the matching flag of the player's record to be on.
 * OnInit loads the stored switches, creates the sources and subscribes to the event bus; the
 * handlers then update the switch and its stored value, and OnDestroy unsubscribes.
 */
#include "audio/AudioMgr.h"

#include "app/App_61.h"
#include "audio/AudioConstant.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sound/AudioClip.h"
#include "events/EventMgr.h"

namespace {
// These strings address values already saved for the player; after a rename the old choice is not
// found and the switch reads as on.
constexpr const char* kMusicKey = "isMusicEnabled";
constexpr const char* kSoundKey = "isSoundEnabled";
constexpr const char* kVibrateKey = "isVibrateEnabled";

// 1 in the store means switched off; 0 or no key means on.
bool StoredOn(const char* key) {
    return engine::PlayerPrefs::GetInt(key, 0) == 0;
}
// Stores the inverse of the switch, matching StoredOn: switching off writes 1, and 1 == 0 then
// reads back as false.
void Store(const char* key, bool on) {
    engine::PlayerPrefs::SetInt(key, on ? 0 : 1);
}
// Without a record the flag counts as on, so only the stored switch decides.
bool RecordSound() {
    return !App_61::gameData || App_61::gameData->SoundEnabled;
}
bool RecordMusic() {
    return !App_61::gameData || App_61::gameData->MusicEnabled;
}
}  // namespace

// The switches are read first because the new sources take their mute state from them.
void AudioMgr::OnInit() {
    isMusicEnabled = StoredOn(kMusicKey);
    isSoundEnabled = StoredOn(kSoundKey);
    isVibrateEnabled = StoredOn(kVibrateKey);
    if (!BgmPlayer) {
        auto* s = gameObject->AddComponent<engine::AudioSource>();
        s->loop = true;
        s->playOnAwake = false;
        s->SetMute(!isMusicEnabled);
        BgmPlayer = s;
    }
    if (!SoundPlayer) {
        auto* s = gameObject->AddComponent<engine::AudioSource>();
        s->loop = false;
        s->playOnAwake = false;
        s->SetMute(!isSoundEnabled);
        SoundPlayer = s;
    }
    // OnDestroy must pass the same event names and methods to remove these bindings.
    EventMgr::StartListening("MUSIC", engine::Action::Bind(this, &AudioMgr::OnMusic));
    EventMgr::StartListening("SOUND", engine::Action::Bind(this, &AudioMgr::OnSound));
    EventMgr::StartListening("VIBRATE", engine::Action::Bind(this, &AudioMgr::OnVibrate));
    listening = true;
}

void AudioMgr::OnDestroy() {
    // The bus outlives this object; leaving the bindings would call a dead one.
    if (listening) {
        EventMgr::StopListening("MUSIC", engine::Action::Bind(this, &AudioMgr::OnMusic));
        EventMgr::StopListening("SOUND", engine::Action::Bind(this, &AudioMgr::OnSound));
        EventMgr::StopListening("VIBRATE", engine::Action::Bind(this, &AudioMgr::OnVibrate));
        listening = false;
    }
    MonoSingleton<AudioMgr>::OnDestroy();
}

void AudioMgr::PlaySound(const std::string& soundName, bool multiple, float volume, bool loop) {
    if (!isSoundEnabled || !RecordSound() || !SoundPlayer) return;
    auto clip = engine::AudioClip::Load(SoundDir + soundName);
    if (!clip) {
        engine::Log::Error("没有此音频：" + soundName);
        return;
    }
    // Volume and loop are set on the one shared effect player, so they stay in force until the
    // next call changes them.
    SoundPlayer->SetVolume(volume);
    SoundPlayer->loop = loop;
    // A one-shot leaves the player's assigned clip alone; the other branch replaces it.
    if (multiple) {
        SoundPlayer->PlayOneShot(clip);
    } else {
        SoundPlayer->clip = clip;
        SoundPlayer->Play();
    }
}

void AudioMgr::PlayBGM(const std::string& bgmName, float volume, bool loop) {
    if (!isMusicEnabled || !RecordMusic() || !BgmPlayer) return;
    auto clip = engine::AudioClip::Load(SoundDir + bgmName);
    if (!clip) {
        engine::Log::Error("没有此音频：" + bgmName);
        return;
    }
    // The clip stays assigned after a stop or pause, which is what lets ResumePlayBGM start it
    // again.
    BgmPlayer->clip = clip;
    BgmPlayer->SetVolume(volume);
    BgmPlayer->loop = loop;
    BgmPlayer->Play();
}

void AudioMgr::StopPlayBGM() {
    if (BgmPlayer) BgmPlayer->Stop();
}

void AudioMgr::PausePlayBGM() {
    if (BgmPlayer) BgmPlayer->Pause();
}

void AudioMgr::ResumePlayBGM() {
    if (BgmPlayer && BgmPlayer->clip) BgmPlayer->Play();
}

void AudioMgr::StopPlaySound() {
    if (SoundPlayer) SoundPlayer->Stop();
}

void AudioMgr::PlayButtonSound() {
    PlaySound(AudioConstant::Button, true, 1, false);
}

void AudioMgr::OnMusic() {
    // The event carries no argument: the new value is read from the bus under the event's name, so
    // the sender has to set it before raising the event.
    isMusicEnabled = EventMgr::GetBool("MUSIC");
    if (BgmPlayer) BgmPlayer->SetMute(!isMusicEnabled);
    Store(kMusicKey, isMusicEnabled);
    if (!BgmPlayer) return;
    if (!isMusicEnabled && !RecordSound())
        BgmPlayer->Pause();
    else if (BgmPlayer->clip)
        BgmPlayer->Play();
    else
        PlayBGM(AudioConstant::BGM, 1, true);
}

void AudioMgr::OnSound() {
    isSoundEnabled = EventMgr::GetBool("SOUND");
    Store(kSoundKey, isSoundEnabled);
    if (SoundPlayer) SoundPlayer->SetMute(!isSoundEnabled);
}

void AudioMgr::OnVibrate() {
    // Only the switch and its stored value change here; no player is involved.
    isVibrateEnabled = EventMgr::GetBool("VIBRATE");
    Store(kVibrateKey, isVibrateEnabled);
}
