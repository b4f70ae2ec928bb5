#pragma once
// The gameplay sound service (drift, contacts, goal, prop hits): a scene
// singleton with a music and an effect player. It keeps three switches of its
// own in the preference store and also obeys the player's record.

#include <string>

#include "app/MonoSingleton.h"
#include "engine/sound/AudioSource.h"

class AudioMgr : public MonoSingleton<AudioMgr> {
public:
    static constexpr const char* SoundDir = "AudioClip/";

    engine::Ref<engine::AudioSource> BgmPlayer;
    engine::Ref<engine::AudioSource> SoundPlayer;

    bool IsMusicEnabled() const { return isMusicEnabled; }
    bool IsSoundEnabled() const { return isSoundEnabled; }
    bool IsVibrateEnabled() const { return isVibrateEnabled; }

    void PlaySound(const std::string& soundName, bool multiple, float volume, bool loop);
    void PlayBGM(const std::string& bgmName, float volume, bool loop);
    void StopPlayBGM();
    void PausePlayBGM();
    void ResumePlayBGM();
    void StopPlaySound();
    void PlayButtonSound();

    void OnInit() override;
    void OnDestroy() override;

private:
    void OnMusic();
    void OnSound();
    void OnVibrate();

    bool isMusicEnabled = true;
    bool isSoundEnabled = true;
    bool isVibrateEnabled = true;
    bool listening = false;
};
