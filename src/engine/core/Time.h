#pragma once
// The engine clock as the game reads it. Values are those of the current frame
// of Engine::Current().

namespace engine {

struct Clock {
    float timeScale = 1.0f;
    float deltaTime = 0;          // scaled, seconds
    float unscaledDeltaTime = 0;  // seconds
    double time = 0;              // scaled game time since start
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;  // wall time (virtual in headless runs)
    double fixedTime = 0;
    long frameCount = 0;
    bool inFixedStep = false;
};

namespace Time {
float deltaTime();
float unscaledDeltaTime();
float time();
float unscaledTime();
float realtimeSinceStartup();
float fixedDeltaTime();
long frameCount();
float timeScale();
}  // namespace Time

}  // namespace engine
