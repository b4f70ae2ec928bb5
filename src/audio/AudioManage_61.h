#pragma once
// The UI sound service: button clicks, reward and chest jingles and the looping
// jingle of the game-choice screen, all on one source. Its switches are the
// three flags of the player's record, which the settings screen toggles.
// Built once at boot and reached through App_61::AudioManage_61.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/sound/AudioSource.h"

class AudioManage_61 {
public:
    // The source goes on `host` (the scene root); a new object is made when
    // there is none, so the service also works outside the booted scene.
    explicit AudioManage_61(engine::GameObject* host);

    engine::Ref<engine::AudioSource> audiosource;

    void PlayEffect(const std::string& name);
    void PlayBGM(const std::string& name);
    void CloseAudio(const std::string& name);
    void SwitchBgm();
    void SwitchEffect();
    void SwitchTap();
    void TapMIDIUM();

    static constexpr const char* Folder = "Audio/";
};
