// The physics step of a busy level: a ground, 30 walls and props, 10 traffic
// cars moved by code (kinematic) and the player's dynamic car driving into
// things. Measures our whole fixed step (scene sync, Bullet step, write-back,
// contact reports) against Bullet's own stepSimulation on the same world built
// directly, and reports the ratio; the budget is 1.3.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr int kWalls = 30;
constexpr int kTraffic = 10;

struct Box {
    Vector3 position;
    Vector3 size;
};

// The same layout for both worlds: walls on a ring and a grid of props.
Box Wall(int i) {
    if (i < 12) {
        float a = static_cast<float>(i) / 12 * 2 * kPi;
        return {{std::cos(a) * 24, 1.5f, std::sin(a) * 24}, {6, 3, 1}};
    }
    int k = i - 12;
    return {{static_cast<float>(k % 6) * 6 - 15, 0.5f, static_cast<float>(k / 6) * 8 - 10}, {1, 1, 1}};
}

// Traffic car i at step n: laps of its own circle, as the lane tweens drive.
Vector3 TrafficPosition(int i, long n) {
    float r = 6 + static_cast<float>(i) * 1.5f;
    float a = static_cast<float>(n) * kStep * (0.8f + 0.05f * static_cast<float>(i)) + static_cast<float>(i);
    return {std::cos(a) * r, 0.5f, std::sin(a) * r};
}
Quaternion TrafficRotation(int i, long n) {
    float a = static_cast<float>(n) * kStep * (0.8f + 0.05f * static_cast<float>(i)) + static_cast<float>(i);
    return Quaternion::Euler(0, -a * kRad2Deg, 0);
}
// The player's car drives a wide loop and so keeps bumping into props.
Vector3 PlayerVelocity(long n) {
    float a = static_cast<float>(n) * kStep * 0.5f;
    return {std::cos(a) * 8, 0, std::sin(a) * 8};
}

struct CountContacts : Behaviour {
    int contacts = 0;
    void OnCollisionEnter(const Collision&) override { ++contacts; }
};

// (a) the engine's world, shaped like a level template.
struct EngineLevel {
    Engine engine;
    PhysicsWorld* world = nullptr;
    std::vector<Transform*> traffic;
    Rigidbody* player = nullptr;
    CountContacts* counter = nullptr;
    long n = 0;

    EngineLevel() {
        GameObject* level = GameObject::Create("Level1");
        GameObject* ground = GameObject::Create("Ground", level->transform());
        ground->transform()->localPosition = {0, -0.5f, 0};
        ground->AddComponent<BoxCollider>()->size = {60, 1, 60};
        GameObject* walls = GameObject::Create("Walls", level->transform());
        for (int i = 0; i < kWalls; ++i) {
            Box b = Wall(i);
            GameObject* w = GameObject::Create("Wall", walls->transform());
            w->tag = "Barrier";
            w->transform()->localPosition = b.position;
            w->AddComponent<BoxCollider>()->size = b.size;
        }
        GameObject* cars = GameObject::Create("Traffic", level->transform());
        for (int i = 0; i < kTraffic; ++i) {
            GameObject* c = GameObject::Create("Car", cars->transform());
            c->transform()->localPosition = TrafficPosition(i, 0);
            c->transform()->localRotation = TrafficRotation(i, 0);
            c->AddComponent<BoxCollider>()->size = {1, 1, 2};
            auto* rb = c->AddComponent<Rigidbody>();
            rb->isKinematic = true;
            traffic.push_back(c->transform());
        }
        GameObject* car = GameObject::Create("Player", level->transform());
        car->transform()->localPosition = {0, 0.5f, 0};
        car->AddComponent<BoxCollider>()->size = {1, 1, 2};
        player = car->AddComponent<Rigidbody>();
        counter = car->AddComponent<CountContacts>();
        world = PhysicsWorld::Find();
    }
    void Step() {
        ++n;
        for (int i = 0; i < kTraffic; ++i) {
            traffic[static_cast<size_t>(i)]->localPosition = TrafficPosition(i, n);
            traffic[static_cast<size_t>(i)]->localRotation = TrafficRotation(i, n);
        }
        Vector3 v = PlayerVelocity(n);
        player->SetVelocity({v.x, player->velocity().y, v.z});
        world->OnFixedStep(kStep);
    }
};

// (b) the same world made straight in Bullet, the way its own samples do.
struct RawLevel {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> traffic;
    btRigidBody* player = nullptr;
    long n = 0;

    btRigidBody* Add(Vector3 p, Quaternion q, Vector3 size, float mass) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shapes.back()->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shapes.back().get(), inertia);
        info.m_startWorldTransform = btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    }
    RawLevel() {
        world.setGravity(btVector3(0, -9.81f, 0));
        Add({0, -0.5f, 0}, {}, {60, 1, 60}, 0);
        for (int i = 0; i < kWalls; ++i) Add(Wall(i).position, {}, Wall(i).size, 0);
        for (int i = 0; i < kTraffic; ++i) {
            btRigidBody* b = Add(TrafficPosition(i, 0), TrafficRotation(i, 0), {1, 1, 2}, 0);
            b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            b->setActivationState(DISABLE_DEACTIVATION);
            traffic.push_back(b);
        }
        player = Add({0, 0.5f, 0}, {}, {1, 1, 2}, 1);
        player->setDamping(0, 1 - std::pow(1 - kStep * 0.05f, 1 / kStep));
    }
    void Step() {
        ++n;
        for (int i = 0; i < kTraffic; ++i) {
            Vector3 p = TrafficPosition(i, n);
            Quaternion q = TrafficRotation(i, n);
            traffic[static_cast<size_t>(i)]->setWorldTransform(
                btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z)));
        }
        Vector3 v = PlayerVelocity(n);
        player->setLinearVelocity(btVector3(v.x, player->getLinearVelocity().y(), v.z));
        player->activate(true);
        world.stepSimulation(kStep, 1, kStep);
    }
};

void BM_PhysicsStepEngine(benchmark::State& state) {
    EngineLevel level;
    for (int i = 0; i < 50; ++i) level.Step();  // settle on the ground
    for (auto _ : state) level.Step();
    state.counters["contacts"] = level.counter->contacts;
}
BENCHMARK(BM_PhysicsStepEngine)->Unit(benchmark::kMicrosecond)->MinTime(0.3);

void BM_PhysicsStepRawBullet(benchmark::State& state) {
    RawLevel level;
    for (int i = 0; i < 50; ++i) level.Step();
    for (auto _ : state) level.Step();
}
BENCHMARK(BM_PhysicsStepRawBullet)->Unit(benchmark::kMicrosecond)->MinTime(0.3);

// Both worlds stepped in alternating blocks, so that machine noise hits both
// alike; the counters are microseconds a step and the ratio engine / raw.
void BM_PhysicsStepRatio(benchmark::State& state) {
    EngineLevel ours;
    RawLevel raw;
    for (int i = 0; i < 50; ++i) {
        ours.Step();
        raw.Step();
    }
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0, rawSeconds = 0;
    long steps = 0;
    constexpr int kBlock = 25;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i) ours.Step();
        auto t1 = Clock::now();
        for (int i = 0; i < kBlock; ++i) raw.Step();
        auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
        steps += kBlock;
    }
    state.counters["engine_us"] = oursSeconds / static_cast<double>(steps) * 1e6;
    state.counters["raw_us"] = rawSeconds / static_cast<double>(steps) * 1e6;
    state.counters["ratio"] = rawSeconds > 0 ? oursSeconds / rawSeconds : 0;
}
BENCHMARK(BM_PhysicsStepRatio)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
