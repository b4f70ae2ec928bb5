#pragma once
// A running engine plus helpers for stepping it in fixed frames.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"

namespace tweentest {

struct TweenFixture : ::testing::Test {
    engine::Engine e;
    std::vector<std::string> events;

    // n frames of dt seconds.
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) e.Tick(dt);
    }
    double Now() const { return e.clock.time; }
    engine::Transform* NewTransform(const std::string& name = "T") {
        return engine::GameObject::Create(name)->transform();
    }
    // A callback that records `name` in events.
    engine::TweenCallback Note(std::string name) {
        return [this, name] { events.push_back(name); };
    }
};

}  // namespace tweentest
