#include "audio/AudioManage_61.h"

#include "app/App_61.h"
#include "audio/MusicEnum.h"
#include "engine/core/Log.h"
#include "engine/sound/AudioClip.h"
#include "util/Util.h"

namespace {
// With no record (a tool or test that did not boot) every switch reads as on,
// the record's own start values.
GameData* Record() {
    return App_61::gameData.get();
}
}  // namespace

AudioManage_61::AudioManage_61(engine::GameObject* host) {
    if (!host) host = engine::GameObject::Create("AudioManage_61");
    auto* source = host->AddComponent<engine::AudioSource>();
    source->loop = true;
    source->playOnAwake = false;
    source->SetVolume(1);
    audiosource = source;
}

void AudioManage_61::PlayEffect(const std::string& name) {
    GameData* d = Record();
    if (d && !d->SoundEnabled) return;
    auto clip = engine::AudioClip::Load(Folder + name);
    if (!clip || !audiosource) return;  // a missing UI sound is skipped silently
    audiosource->PlayOneShot(clip);
}

void AudioManage_61::PlayBGM(const std::string& name) {
    if (name == MusicEnum::bgmGame) return;
    if (!audiosource) return;
    if (audiosource->isPlaying()) audiosource->Stop();
    auto clip = engine::AudioClip::Load(Folder + name);
    if (!clip) {
        engine::Log::Error("未找到音频" + name);
        return;
    }
    audiosource->clip = clip;
    GameData* d = Record();
    if (!d || d->MusicEnabled) audiosource->Play();
}

void AudioManage_61::CloseAudio(const std::string& name) {
    // The name only has to exist: whatever the source plays is stopped. The
    // jingle is also let go, so switching the music off and on later (in the
    // settings, long after the screen that played it) does not start it again.
    if (!engine::AudioClip::Load(Folder + name)) return;
    if (!audiosource) return;
    audiosource->Stop();
    audiosource->clip = nullptr;
}

void AudioManage_61::SwitchBgm() {
    GameData* d = Record();
    if (!d) return;
    d->MusicEnabled = !d->MusicEnabled;
    if (!audiosource) return;
    if (d->MusicEnabled) {
        if (audiosource->clip) audiosource->Play();
    } else {
        audiosource->Stop();
    }
}

void AudioManage_61::SwitchEffect() {
    if (GameData* d = Record()) d->SoundEnabled = !d->SoundEnabled;
}

void AudioManage_61::SwitchTap() {
    if (GameData* d = Record()) d->TapEnabled = !d->TapEnabled;
    TapMIDIUM();
}

void AudioManage_61::TapMIDIUM() {
    GameData* d = Record();
    // The app's platform helper holds the vibrator.
    if (!d || d->TapEnabled) Util::Instance().Vibrate(20);
}
