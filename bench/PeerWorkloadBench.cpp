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

#include <chrono>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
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
        for (auto& child : gameObject->Children()) {
            const std::string& n = child->name;
            if (n.rfind("Box", 0) == 0) boxes.push_back(child->GetComponent<Rigidbody>());
            if (n.rfind("Car", 0) == 0) cars.push_back(child->GetComponent<Rigidbody>());
            if (n.rfind("Marker", 0) == 0) markers.push_back(child->transform());
            if (n.rfind("Tweened", 0) == 0) {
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

// What the last frame had running, so both builds can be seen to carry the same load.
void Report(benchmark::State& state) {
    state.counters["tweens"] = static_cast<double>(DOTween::TotalPlayingTweens());
    int awake = 0;
    long stays = 0;
    for (auto& root : Engine::Get().Roots()) {
        for (Rigidbody* rb : root->GetComponentsInChildren<Rigidbody>())
            awake += !rb->isKinematic && !rb->IsSleeping();
        for (PeerTrigger* t : root->GetComponentsInChildren<PeerTrigger>()) stays += t->stays;
    }
    state.counters["awake_boxes"] = awake;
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

void BM_PeerWorkloadEngine(benchmark::State& state) {
    for (auto _ : state) {
        auto engine = std::make_unique<Engine>();
        DOTween::SetTweensCapacity(kTweens + 50, 50);
        TweenManager::Get();
        PhysicsWorld::Get();
        BuildWithEngine();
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
            mm->isRetry = true;
            mm->CreateLevel(0);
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
