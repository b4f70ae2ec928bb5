/*
 * Advances the loading bar each frame and, once it is full, removes the bar and runs the
 * completion action a single time.
 */
#include "sdk/game/SdkLoadingBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "sdk/Sdk.h"

void SdkLoadingBar::Update() {
    if (done) return;
    if (Step(engine::Time::deltaTime())) {
        done = true;
        // Copied to a local so that the call after Kill does not read a member of the bar being
        // destroyed.
        auto complete = onComplete;
        Kill();
        complete();
    }
}

bool SdkLoadingBar::Step(float dt) {
    elapsed += dt * speed;
    float t = std::min(elapsed / Duration, 1.0f);
    float fill = startFill + (1.0f - startFill) * t;
    if (progress.set) progress.set(fill);
    if (progressText) progressText(std::to_string(static_cast<int>(fill * 100.0f)) + " %");
    // Takes effect from the next step: if the host is ready at 5 s, the remaining 10 s pass in
    // about 2.9 s.
    if (Sdk::IsSdkReady()) speed = ReadySpeed;
    return t >= 1.0f;
}

void SdkLoadingBar::Kill() {
    done = true;
    engine::Object::Destroy(gameObject);
}
