#pragma once
// The clock behind Util::Delay2Do: a hidden scene object whose behaviour
// counts each delay down in game time every frame. It does not use the tween
// facility so that this layer stays below it; like tweens, the delays die with
// the scene (the object is made again on the next request).

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

// What Delay2Do hands back: the running countdown.
class Delay2DoHandle {
public:
    struct State {
        float duration = 0;
        float elapsed = 0;
        long startFrame = 0;
        bool done = false;  // completed or killed
        std::function<void()> complete;
        std::function<void(float)> update;
    };

    Delay2DoHandle() = default;
    explicit Delay2DoHandle(std::shared_ptr<State> s) : state(std::move(s)) {}

    bool IsActive() const { return state && !state->done; }
    float Value() const;    // the remaining time: duration down to 0
    float Elapsed() const;  // 0 up to duration
    // Stops it; with complete = true its complete callback runs now.
    void Kill(bool complete = false);

private:
    std::shared_ptr<State> state;
};

class Delay2DoDriver : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "[Util.Delay2Do]";

    // The driver of the running engine, made on first use; nullptr without an engine.
    static Delay2DoDriver* Get();

    Delay2DoHandle Add(float time, std::function<void()> complete, std::function<void(float)> update);
    size_t ActiveCount() const;

    void Update() override;

private:
    std::vector<std::shared_ptr<Delay2DoHandle::State>> running;
};
