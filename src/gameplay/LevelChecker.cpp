#include "gameplay/LevelChecker.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "gameplay/InteractDoubleDriftCar.h"
#include "gameplay/InteractDriftCar.h"
#include "gameplay/InteractLiftBar.h"
#include "gameplay/InteractLiftPile.h"
#include "gameplay/InteractMoveCar.h"
#include "gameplay/LevelRig.h"
#include "gameplay/MainManager.h"
#include "gameplay/PropMovementScript.h"

using engine::GameObject;

bool LevelChecker::Rebuild(int level) {
    MainManager* mm = rig.manager;
    // A win preloads the next template; the checker wants this one again.
    if (GameObject* pre = mm->_nextLevelObj.Get()) engine::Object::Destroy(pre);
    mm->_nextLevelObj.Reset();
    // Built as a retry: the start-of-level step (tracking, hints) is the
    // player's first arrival only.
    mm->isRetry = true;
    mm->CreateLevel(level);
    return mm->_currentLevelObj.Get() != nullptr;
}

bool LevelChecker::LevelMoves() const {
    GameObject* lv = rig.manager->_currentLevelObj.Get();
    if (!lv) return false;
    return !lv->GetComponentsInChildren<InteractMoveCar>(true).empty() ||
           !lv->GetComponentsInChildren<InteractDriftCar>(true).empty() ||
           !lv->GetComponentsInChildren<InteractDoubleDriftCar>(true).empty() ||
           !lv->GetComponentsInChildren<InteractLiftBar>(true).empty() ||
           !lv->GetComponentsInChildren<InteractLiftPile>(true).empty() ||
           !lv->GetComponentsInChildren<PropMovementScript>(true).empty();
}

GameState LevelChecker::Play(int level, float fingerX, float holdSeconds) {
    engine::Engine& e = engine::Engine::Get();
    if (!Rebuild(level)) return GameState::Start;
    // The old level goes at the end of this frame; the new one starts its
    // pieces on the next.
    e.Tick(1 / 60.f);
    // Held: the aim is recomputed every frame; longer frames only sample the
    // pieces' motion more coarsely while nothing else happens.
    float held = 0;
    do {
        rig.Press(fingerX);
        const float dt = std::min(holdFrameStep, std::max(1 / 60.f, holdSeconds - held));
        e.Tick(dt);
        held += dt;
    } while (held + 1e-4f < holdSeconds);
    rig.Release(fingerX);
    const int frames = static_cast<int>(runLimit * 60);
    for (int i = 0; i < frames; ++i) {
        e.Tick(1 / 60.f);
        const GameState s = MainManager::GameState;
        if (s == GameState::Success || s == GameState::Fail) return s;
    }
    return MainManager::GameState;
}

LevelChecker::Report LevelChecker::Check(int level) {
    Report r;
    r.level = level;
    r.loaded = Rebuild(level);
    if (!r.loaded) return r;
    r.moving = LevelMoves();
    r.winsWithoutAiming = Play(level, 0, 1 / 60.f) == GameState::Success;
    std::vector<float> holds;
    if (r.moving)
        for (float h = 1 / 60.f; h < cycle; h += holdStep) holds.push_back(h);
    else
        holds.push_back(1 / 60.f);
    for (float hold : holds)
        for (float x = minX; x <= maxX + 1e-3f; x += stepX) {
            ++r.tried;
            if (Play(level, x, hold) == GameState::Success) {
                if (r.won == 0) {
                    r.firstWinX = x;
                    r.firstWinHold = hold;
                }
                ++r.won;
            }
        }
    return r;
}
