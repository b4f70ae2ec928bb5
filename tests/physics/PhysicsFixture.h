/*
 * Supplies the scenes and the listener that the physics tests share. The helpers create an object,
 * attach a collider or body and hand the raw pointer back, so a test can go on changing it before
 * its first tick. Recorder turns collision and trigger callbacks into a list of entries, which a
 * test reads through Count and First after the steps have run.
 */
#pragma once
// Small scene builders and a recording behaviour shared by the physics tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// Writes down every report it hears, with the step it came in.
struct Recorder : Behaviour {
    struct Entry {
        std::string kind;   // "enter", "tenter", "tstay", "texit"
        std::string other;  // name of the other collider's object
        long step = 0;
        // Filled for "enter" only; the trigger kinds store a default Collision.
        Collision collision;
    };
    std::vector<Entry> entries;
    // Optional hooks. They run after the entry is stored, so a hook that looks at entries already
    // finds its own report there.
    std::function<void(const Collision&)> onCollision;
    std::function<void(Collider*)> onTriggerStay;

    // Gives 0 when there is no world to ask.
    long Step() const { return PhysicsWorld::Find() ? PhysicsWorld::Find()->StepCount() : 0; }
    void OnCollisionEnter(const Collision& c) override {
        // A report without a collider is still recorded, under the name "?".
        entries.push_back({"enter", c.collider ? c.collider->name() : "?", Step(), c});
        if (onCollision) onCollision(c);
    }
    void OnTriggerEnter(Collider* other) override {
        entries.push_back({"tenter", other->name(), Step(), {}});
    }
    void OnTriggerStay(Collider* other) override {
        entries.push_back({"tstay", other->name(), Step(), {}});
        if (onTriggerStay) onTriggerStay(other);
    }
    void OnTriggerExit(Collider* other) override { entries.push_back({"texit", other->name(), Step(), {}}); }

    int Count(const std::string& kind) const {
        int n = 0;
        for (auto& e : entries) n += e.kind == kind;
        return n;
    }
    // Points into entries, so the result holds only until another report is appended; null when no
    // entry has that kind.
    const Entry* First(const std::string& kind) const {
        for (auto& e : entries)
            if (e.kind == kind) return &e;
        return nullptr;
    }
};

// The position goes to localPosition, so under a parent it is relative to that parent.
inline GameObject* MakeBox(const std::string& name, Vector3 position, Vector3 size,
                           Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->localPosition = position;
    g->AddComponent<BoxCollider>()->size = size;
    return g;
}

inline Rigidbody* MakeBody(GameObject* g, bool kinematic = false, bool gravity = true) {
    auto* rb = g->AddComponent<Rigidbody>();
    rb->isKinematic = kinematic;
    rb->useGravity = gravity;
    return rb;
}

inline GameObject* MakeGround() {
    // A box 1 high centred at y = -0.5 has its top face at y = 0, so a unit box at rest on it has
    // its centre at 0.5.
    return MakeBox("Ground", {0, -0.5f, 0}, {40, 1, 40});
}

constexpr float kStep = 0.02f;

}  // namespace physics_test
