#pragma once
// Shared bits of the bus tests: a fresh bus and engine per case, and a listener
// whose callbacks compare equal when rebuilt from the same object and method.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "events/EventMgr.h"

struct Listener {
    int calls = 0;
    std::vector<std::string>* journal = nullptr;
    std::string label;
    void On() {
        ++calls;
        if (journal) journal->push_back(label);
    }
    engine::Action Cb() { return engine::Action::Bind(this, &Listener::On); }
};

class BusTest : public ::testing::Test {
protected:
    void SetUp() override { EventMgr::ResetForTests(); }
    void TearDown() override { EventMgr::ResetForTests(); }

    engine::GameObject* Object(const std::string& name, const std::string& tag, int layer) {
        engine::GameObject* g = engine::GameObject::Create(name);
        g->tag = tag;
        g->layer = layer;
        return g;
    }
    void Advance(float seconds, float step = 0.05f) {
        for (float t = 0; t + 1e-6f < seconds; t += step) e.Tick(step);
    }

    engine::Engine e;
};
