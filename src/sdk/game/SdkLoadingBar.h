#pragma once
// The loading-bar animation of SDKManager::OnGameEnter: the fill runs linearly
// from where it is to 1 in 15 s of game time, 3.5 times as fast once the host
// is ready, and the label shows the whole percent. A behaviour on its own scene
// object, so it advances with the frame loop and dies with the scene.

#include "engine/core/Behaviour.h"
#include "engine/core/Callback.h"
#include "sdk/game/LoadingFill.h"

class SdkLoadingBar : public engine::Behaviour {
public:
    static constexpr float Duration = 15.0f;
    static constexpr float ReadySpeed = 3.5f;

    LoadingFill progress;
    LoadingText progressText;
    engine::Action onComplete;

    float startFill = 0;
    float elapsed = 0;  // seconds of the 15, after the speed-up
    float speed = 1;
    bool done = false;

    void Update() override;
    // One step of `dt` seconds; true when the bar is full.
    bool Step(float dt);
    void Kill();
};
