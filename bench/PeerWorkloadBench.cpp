// The workload a developer would weigh an engine by: a ground plane, four
// walls, 50 dynamic boxes kept awake, 6 kinematic cars driven round circles by
// a behaviour, one trigger volume, 25 markers re-placed every frame and 500
// move tweens (3 s, OutQuad, repeating); 3,000 frames at 60 frames a second
// with physics at 50 Hz. Timed per frame, twice:
// - through the engine alone, the scene built with its API;
// - through the whole game, the same scene as a level template that the
//   level manager plays with the HUD and the top bar open.
// Budgets are in bench/budgets.json.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "BenchGame.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/MainManager.h"

using namespace engine;

namespace {

constexpr int kFrames = 3000;
using benchgame::kDt;
constexpr int kBoxes = 50, kCars = 6, kMarkers = 25, kTweens = 500;

// [SECTION] the layout, shared by both builds

struct Piece {
    std::string name;
    Vector3 position;
    Vector3 size;  // box collider; zero: none
    enum Kind { Static, Dynamic, Kinematic, Trigger, Plain } kind;
};

std::vector<Piece> Layout() {
    std::vector<Piece> out;
    out.push_back({"Ground", {0, -0.5f, 0}, {60, 1, 60}, Piece::Static});
    out.push_back({"WallN", {0, 1.5f, 25}, {50, 3, 1}, Piece::Static});
    out.push_back({"WallS", {0, 1.5f, -25}, {50, 3, 1}, Piece::Static});
    out.push_back({"WallE", {25, 1.5f, 0}, {1, 3, 50}, Piece::Static});
    out.push_back({"WallW", {-25, 1.5f, 0}, {1, 3, 50}, Piece::Static});
    for (int i = 0; i < kBoxes; ++i)
        out.push_back({"Box" + std::to_string(i),
                       {static_cast<float>(i % 10) * 3 - 13.5f, 0.5f, static_cast<float>(i / 10) * 3 - 6},
                       {1, 1, 1},
                       Piece::Dynamic});
    for (int i = 0; i < kCars; ++i)
        out.push_back({"Car" + std::to_string(i), {}, {2, 1, 4}, Piece::Kinematic});
    out.push_back({"Trigger", {0, 1, 0}, {6, 2, 6}, Piece::Trigger});
    for (int i = 0; i < kMarkers; ++i) out.push_back({"Marker" + std::to_string(i), {}, {}, Piece::Plain});
    for (int i = 0; i < kTweens; ++i)
        out.push_back({"Tweened" + std::to_string(i),
                       {static_cast<float>(i % 25) - 12, 4, static_cast<float>(i / 25) - 10},
                       {},
                       Piece::Plain});
    return out;
}

// Counts what stays in the trigger, so its reports have a listener.
class PeerTrigger : public Behaviour {
public:
    long stays = 0;
    void OnTriggerStay(Collider*) override { ++stays; }
};

// Drives the scene: cars round their circles, markers re-placed, boxes kept
// awake every frame; the tweens start with it.
class PeerWorkload : public Behaviour {
public:
    void Start() override {
        // By the layout's numbered names, so that a level's own pieces (its
        // player car) are left alone.
        auto numbered = [](const std::string& n, std::string_view prefix) {
            return n.size() > prefix.size() && n.compare(0, prefix.size(), prefix) == 0 &&
                   std::isdigit(static_cast<unsigned char>(n[prefix.size()]));
        };
        for (auto& child : gameObject->Children()) {
            const std::string& n = child->name;
            if (numbered(n, "Box")) boxes.push_back(child->GetComponent<Rigidbody>());
            if (numbered(n, "Car")) cars.push_back(child->GetComponent<Rigidbody>());
            if (numbered(n, "Marker")) markers.push_back(child->transform());
            if (numbered(n, "Tweened")) {
                Transform* t = child->transform();
                Vector3 p = t->position();
                DOMove(t, {p.x, p.y + 2, p.z + 1}, 3)
                    ->SetEase(Ease::OutQuad)
                    ->SetLoops(-1, LoopType::Restart);
            }
        }
    }
    void Update() override {
        const float time = static_cast<float>(frame++) * kDt;
        for (size_t i = 0; i < cars.size(); ++i) {
            const float r = 6 + static_cast<float>(i) * 2.5f;
            const float a = time * (0.6f + 0.1f * static_cast<float>(i)) + static_cast<float>(i);
            cars[i]->MovePosition({std::cos(a) * r, 0.5f, std::sin(a) * r});
            cars[i]->MoveRotation(Quaternion::Euler(0, -a * kRad2Deg, 0));
        }
        for (size_t i = 0; i < markers.size(); ++i) {
            const float a = time + static_cast<float>(i) * 0.25f;
            markers[i]->SetPosition({std::cos(a) * 20, 0.05f, std::sin(a) * 20});
        }
        for (Rigidbody* b : boxes)
            if (b) b->WakeUp();
    }

    std::vector<Rigidbody*> boxes, cars;
    std::vector<Transform*> markers;
    long frame = 0;
};

// The mean wall time of one of kFrames calls of `frame`.
template <class F>
double SecondsPerFrame(F&& frame) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / kFrames;
}

// What the last frame had running, so both builds can be seen to carry the same load:
// the tweens playing, the workload's boxes awake and cars driven, and what its
// trigger reported. A row whose scene never started shows zeros here.
void Report(benchmark::State& state) {
    state.counters["tweens"] = static_cast<double>(DOTween::TotalPlayingTweens());
    int awake = 0, cars = 0;
    long stays = 0, frames = 0;
    for (auto& root : Engine::Get().Roots()) {
        for (PeerWorkload* w : root->GetComponentsInChildren<PeerWorkload>()) {
            for (Rigidbody* b : w->boxes) awake += b && !b->IsSleeping();
            for (Rigidbody* c : w->cars) cars += c != nullptr;
            frames += w->frame;
        }
        for (PeerTrigger* t : root->GetComponentsInChildren<PeerTrigger>()) stays += t->stays;
    }
    state.counters["awake_boxes"] = awake;
    state.counters["cars"] = cars;
    state.counters["workload_frames"] = static_cast<double>(frames);
    state.counters["trigger_stays"] = static_cast<double>(stays);
}

// [SECTION] through the engine's API

GameObject* BuildWithEngine() {
    GameObject* root = GameObject::Create("Peer");
    for (const Piece& p : Layout()) {
        GameObject* g = GameObject::Create(p.name, root->transform());
        g->transform()->localPosition = p.position;
        if (p.kind == Piece::Plain) continue;
        auto* box = g->AddComponent<BoxCollider>();
        box->size = p.size;
        if (p.kind == Piece::Trigger) {
            box->isTrigger = true;
            g->AddComponent<PeerTrigger>();
        }
        if (p.kind == Piece::Dynamic || p.kind == Piece::Kinematic)
            g->AddComponent<Rigidbody>()->isKinematic = p.kind == Piece::Kinematic;
    }
    root->AddComponent<PeerWorkload>();
    return root;
}

// A fresh engine with the workload built in it.
std::unique_ptr<Engine> StartEngineWorkload() {
    auto engine = std::make_unique<Engine>();
    DOTween::SetTweensCapacity(kTweens + 50, 50);
    TweenManager::Get();
    PhysicsWorld::Get();
    BuildWithEngine();
    return engine;
}

void BM_PeerWorkloadEngine(benchmark::State& state) {
    for (auto _ : state) {
        auto engine = StartEngineWorkload();
        engine->Tick(kDt);  // Start: the tweens begin
        state.SetIterationTime(SecondsPerFrame([&] { engine->Tick(kDt); }));
        Report(state);
    }
}
BENCHMARK(BM_PeerWorkloadEngine)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5);

// [SECTION] the physics alone, straight in Bullet

// The floor under the engine's row: the same bodies made in Bullet the way
// its own samples do (statics as sleeping collision objects, the trigger as a
// collision object without response whose manifolds are read for its stays,
// cars moved by setting their transforms, the boxes activated every frame),
// stepped from the same 50 Hz accumulator. No tweens and no scene: the engine
// row minus this one minus the tween row is what the engine adds.
struct RawPeerPhysics {
    // The engine's pair rules as filter groups: statics meet dynamic bodies,
    // cars meet dynamic bodies and the trigger, the trigger meets bodies.
    static constexpr int kDynamics = 1, kStatics = 2, kCars = 4, kTriggers = 8;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> boxes, cars;
    btCollisionObject* trigger = nullptr;
    long stays = 0, frame = 0;
    double accumulator = 0;

    btCollisionShape* Shape(Vector3 size) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
        return shapes.back().get();
    }
    RawPeerPhysics() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        for (const Piece& p : Layout()) {
            if (p.kind == Piece::Plain) continue;
            btTransform at(btQuaternion::getIdentity(), btVector3(p.position.x, p.position.y, p.position.z));
            if (p.kind == Piece::Static || p.kind == Piece::Trigger) {
                auto o = std::make_unique<btCollisionObject>();
                o->setCollisionShape(Shape(p.size));
                o->setWorldTransform(at);
                int flags = btCollisionObject::CF_STATIC_OBJECT;
                if (p.kind == Piece::Trigger) {
                    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
                    trigger = o.get();
                }
                o->setCollisionFlags(flags);
                if (p.kind == Piece::Trigger)
                    world.addCollisionObject(o.get(), kTriggers, kDynamics | kCars);
                else
                    world.addCollisionObject(o.get(), kStatics, kDynamics);
                o->forceActivationState(ISLAND_SLEEPING);
                objects.push_back(std::move(o));
                continue;
            }
            const bool dynamic = p.kind == Piece::Dynamic;
            btCollisionShape* shape = Shape(p.size);
            btVector3 inertia(0, 0, 0);
            if (dynamic) shape->calculateLocalInertia(1, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(dynamic ? 1 : 0, nullptr, shape, inertia);
            info.m_startWorldTransform = at;
            auto body = std::make_unique<btRigidBody>(info);
            if (dynamic) {
                body->setDamping(0, 1 - std::pow(1 - 0.02f * 0.05f, 1 / 0.02f));
                boxes.push_back(body.get());
            } else {
                body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
                body->setActivationState(DISABLE_DEACTIVATION);
                cars.push_back(body.get());
            }
            if (dynamic)
                world.addRigidBody(body.get(), kDynamics, kDynamics | kStatics | kCars | kTriggers);
            else
                world.addRigidBody(body.get(), kCars, kDynamics | kTriggers);
            objects.push_back(std::move(body));
        }
    }
    void Frame() {
        const float time = static_cast<float>(frame++) * kDt;
        for (size_t i = 0; i < cars.size(); ++i) {
            const float r = 6 + static_cast<float>(i) * 2.5f;
            const float a = time * (0.6f + 0.1f * static_cast<float>(i)) + static_cast<float>(i);
            Quaternion q = Quaternion::Euler(0, -a * kRad2Deg, 0);
            cars[i]->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w),
                                                   btVector3(std::cos(a) * r, 0.5f, std::sin(a) * r)));
        }
        for (btRigidBody* b : boxes) b->activate(true);
        for (accumulator += kDt; accumulator + 1e-7 >= 0.02; accumulator -= 0.02) {
            world.stepSimulation(0.02f, 1, 0.02f);
            for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
                btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
                if ((m->getBody0() == trigger || m->getBody1() == trigger) && m->getNumContacts() > 0)
                    ++stays;
            }
        }
    }
};

void BM_PeerWorkloadRawBullet(benchmark::State& state) {
    for (auto _ : state) {
        RawPeerPhysics physics;
        physics.Frame();
        state.SetIterationTime(SecondsPerFrame([&] { physics.Frame(); }));
        int awake = 0;
        for (btRigidBody* b : physics.boxes) awake += b->isActive();
        state.counters["awake_boxes"] = awake;
        state.counters["trigger_stays"] = static_cast<double>(physics.stays);
    }
}
BENCHMARK(BM_PeerWorkloadRawBullet)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5);

// Bullet's own share of the engine's frame: the world's internal tick
// callbacks time each of its steps.
struct StepClock {
    using Clock = std::chrono::steady_clock;
    Clock::time_point start;
    double seconds = 0;
    static void Before(btDynamicsWorld* w, btScalar) {
        static_cast<StepClock*>(w->getWorldUserInfo())->start = Clock::now();
    }
    static void After(btDynamicsWorld* w, btScalar) {
        auto* c = static_cast<StepClock*>(w->getWorldUserInfo());
        c->seconds += std::chrono::duration<double>(Clock::now() - c->start).count();
    }
    void Attach(btDynamicsWorld* w) {
        w->setInternalTickCallback(&Before, this, true);
        w->setInternalTickCallback(&After, this, false);
    }
};

// The contact points Bullet holds in a world, summed over its manifolds.
int ContactPoints(btDynamicsWorld* world) {
    btDispatcher* d = world->getDispatcher();
    int points = 0;
    for (int i = 0; i < d->getNumManifolds(); ++i)
        points += d->getManifoldByIndexInternal(i)->getNumContacts();
    return points;
}

// Both side by side, in alternating blocks of frames, so that the load of a
// shared machine falls on both alike: the counters are microseconds a frame,
// of which Bullet's own steps inside the engine's frame ("engine_bullet_us"),
// and the engine's frame over Bullet's, "over:BM_PeerWorkloadRawBullet".
// The two simulations drift apart within seconds, and the boxes come to rest
// in other places (against the walls, against each other): the mean contact
// points of each world between blocks ("engine_points", "raw_points") show
// how much more or less the engine's steps give Bullet to solve.
void BM_PeerWorkloadEngineOverRawBullet(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto engine = StartEngineWorkload();
        engine->Tick(kDt);
        StepClock bulletInEngine;
        bulletInEngine.Attach(PhysicsWorld::Get()->BulletWorld());
        RawPeerPhysics raw;
        raw.Frame();
        constexpr int kBlock = 25;
        double engineSeconds = 0, rawSeconds = 0;
        long enginePoints = 0, rawPoints = 0, blocks = 0;
        for (int done = 0; done < kFrames; done += kBlock) {
            auto t0 = Clock::now();
            for (int i = 0; i < kBlock; ++i) engine->Tick(kDt);
            auto t1 = Clock::now();
            for (int i = 0; i < kBlock; ++i) raw.Frame();
            auto t2 = Clock::now();
            engineSeconds += std::chrono::duration<double>(t1 - t0).count();
            rawSeconds += std::chrono::duration<double>(t2 - t1).count();
            enginePoints += ContactPoints(PhysicsWorld::Get()->BulletWorld());
            rawPoints += ContactPoints(&raw.world);
            ++blocks;
        }
        state.SetIterationTime(engineSeconds / kFrames);
        state.counters["engine_us"] = engineSeconds / kFrames * 1e6;
        state.counters["raw_us"] = rawSeconds / kFrames * 1e6;
        state.counters["engine_bullet_us"] = bulletInEngine.seconds / kFrames * 1e6;
        state.counters["engine_points"] = static_cast<double>(enginePoints) / static_cast<double>(blocks);
        state.counters["raw_points"] = static_cast<double>(rawPoints) / static_cast<double>(blocks);
        state.counters["over:BM_PeerWorkloadRawBullet"] = rawSeconds > 0 ? engineSeconds / rawSeconds : 0;
    }
}
BENCHMARK(BM_PeerWorkloadEngineOverRawBullet)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5);

// [SECTION] through the whole game, as a level

nlohmann::json LevelTemplate() {
    nlohmann::json children = nlohmann::json::array();
    for (const Piece& p : Layout()) {
        nlohmann::json node = {{"name", p.name},
                               {"transform", {{"position", {p.position.x, p.position.y, p.position.z}}}}};
        nlohmann::json comps = nlohmann::json::array();
        if (p.kind != Piece::Plain) {
            nlohmann::json box = {{"type", "BoxCollider"}, {"size", {p.size.x, p.size.y, p.size.z}}};
            if (p.kind == Piece::Trigger) box["isTrigger"] = true;
            comps.push_back(box);
            if (p.kind == Piece::Trigger) comps.push_back({{"type", "PeerTrigger"}});
            if (p.kind == Piece::Dynamic) comps.push_back({{"type", "Rigidbody"}});
            if (p.kind == Piece::Kinematic) comps.push_back({{"type", "Rigidbody"}, {"isKinematic", true}});
        }
        if (!comps.empty()) node["components"] = comps;
        children.push_back(node);
    }
    // What makes it a level the game plays: the level controller, the player's
    // car and the exit slot, as the shipped levels have them, in two corners
    // outside every circle the cars drive.
    children.push_back({{"name", "PlayController"},
                        {"components",
                         {{{"type", "PlayController"},
                           {"lrObj", "Prefabs/Level/Arrow"},
                           {"carObj", "@Car"},
                           {"v", {0, 0, 0}},
                           {"stepCount", 50},
                           {"timeBeteenStep", 2},
                           {"mass", 1.0},
                           {"drag", 0.7}}}}});
    children.push_back({{"name", "Car"},
                        {"template", "Prefabs/Level/PlayerCar"},
                        {"transform", {{"position", {-21, 0, -21}}}}});
    children.push_back({{"name", "ParkingSlot"},
                        {"template", "Prefabs/Level/ParkingSlot"},
                        {"transform", {{"position", {21, 0, 21}}}}});
    return {{"name", "PeerLevel"}, {"components", {{{"type", "PeerWorkload"}}}}, {"children", children}};
}

void BM_PeerWorkloadGameLevel(benchmark::State& state) {
    ComponentRegistry::Register<PeerWorkload>("PeerWorkload");
    ComponentRegistry::Register<PeerTrigger>("PeerTrigger");
    auto level = Template::FromText(LevelTemplate().dump(), "PeerLevel");
    for (auto _ : state) {
        {
            benchgame::EnteredGame g;
            if (!g.ok || !level) {
                state.SkipWithError("the game could not be entered");
                return;
            }
            MainManager* mm = MainManager::Instance();
            // Played as the preloaded next level, the way a won level hands over.
            GameObject* built = level->Instantiate(mm->transform());
            built->SetActive(false);
            mm->_nextLevelObj = built;
            mm->nextLevelIndex = 1;  // the preload stands for level 1, the one built
            mm->isRetry = true;
            mm->CreateLevel(0);
            if (mm->_currentLevelObj.Get() != built) {
                state.SkipWithError("the game did not play the workload's level");
                return;
            }
            g.session->Frame(kDt);
            state.SetIterationTime(SecondsPerFrame([&] { g.session->Frame(kDt); }));
            Report(state);
        }
    }
}
BENCHMARK(BM_PeerWorkloadGameLevel)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5);

}  // namespace
