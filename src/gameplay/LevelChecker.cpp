/*
 * Plays levels by itself, pressing and releasing at chosen finger positions and ticking the
 * engine, to find which aims and hold times win. Check is the outer search: it loads the level,
 * measures the cycle of its moving pieces, then calls Run for each pair of hold and position. Run
 * rebuilds the level, holds the finger down and passes on to Drive, which lets go and waits for a
 * result. The attempts share one rig, one engine and one process-wide game state, so they must run
 * one after another.
 */
#include "gameplay/LevelChecker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/tween/TweenPath.h"
#include "gameplay/InteractDoubleDriftCar.h"
#include "gameplay/InteractDriftCar.h"
#include "gameplay/InteractLiftBar.h"
#include "gameplay/InteractLiftPile.h"
#include "gameplay/InteractMoveCar.h"
#include "gameplay/LevelLayout.h"
#include "gameplay/LevelRig.h"
#include "gameplay/MainManager.h"
#include "gameplay/PropMovementScript.h"

using engine::GameObject;

bool LevelChecker::Rebuild(int level) {
    MainManager* mm = rig.manager;
    // A win preloads the next template; the checker wants this one again.
    if (GameObject* pre = mm->_nextLevelObj.Get()) engine::Object::Destroy(pre);
    // Cleared before CreateLevel, so the manager no longer refers to the level just destroyed.
    mm->_nextLevelObj.Reset();
    // Built as a retry: the start-of-level step (tracking, hints) is the
    // player's first arrival only.
    mm->isRetry = true;
    mm->CreateLevel(level);
    return mm->_currentLevelObj.Get() != nullptr;
}

bool LevelChecker::LevelMoves() const {
    GameObject* lv = rig.manager->_currentLevelObj.Get();
    return lv && Moves(lv);
}

bool LevelChecker::Moves(GameObject* lv) {
    return !lv->GetComponentsInChildren<InteractMoveCar>(true).empty() ||
           !lv->GetComponentsInChildren<InteractDriftCar>(true).empty() ||
           !lv->GetComponentsInChildren<InteractDoubleDriftCar>(true).empty() ||
           !lv->GetComponentsInChildren<InteractLiftBar>(true).empty() ||
           !lv->GetComponentsInChildren<InteractLiftPile>(true).empty() ||
           !lv->GetComponentsInChildren<PropMovementScript>(true).empty();
}

// Gives the seconds after which the slowest piece has run its course, which bounds the hold times
// Check tries. A moving car that waits 1 s and drives 50 units at speed 25 counts 3 s.
float LevelChecker::LongestCycle() const {
    GameObject* lv = rig.manager->_currentLevelObj.Get();
    if (!lv) return 0;
    float longest = 0;
    for (auto* c : lv->GetComponentsInChildren<InteractMoveCar>(true))
        if (c->path.size() >= 2 && c->speed > 0)
            longest = std::max(longest,
                               c->startTime + engine::Vector3::Distance(c->path[0], c->path[1]) / c->speed);
    for (auto* c : lv->GetComponentsInChildren<InteractDriftCar>(true))
        longest = std::max(longest, c->duration);
    for (auto* c : lv->GetComponentsInChildren<InteractDoubleDriftCar>(true))
        if (c->path.size() >= 2 && c->speed > 0) {
            engine::TweenPath path;
            path.Build(c->path, engine::PathType::CatmullRom, 30);
            longest = std::max(longest, path.Length() / c->speed);
        }
    // Both lifting pieces run four steps of 3 s, hence the fixed 12.
    if (!lv->GetComponentsInChildren<InteractLiftBar>(true).empty() ||
        !lv->GetComponentsInChildren<InteractLiftPile>(true).empty())
        longest = std::max(longest, 12.0f);
    // Measured from where the prop stands at this moment, so the result depends on when this is
    // called.
    for (auto* c : lv->GetComponentsInChildren<PropMovementScript>(true))
        if (c->isMoving && c->speed > 0)
            longest = std::max(
                longest, engine::Vector3::Distance(c->transform()->position(), c->targetPosition) / c->speed);
    return std::min(longest, 20.0f);
}

bool LevelChecker::Begin(int level) {
    if (!Rebuild(level)) return false;
    // The old level goes at the end of this frame; the new one starts its
    // pieces on the next.
    engine::Engine::Get().Tick(1 / 60.f);
    return true;
}

void LevelChecker::Frame(float fingerX, bool down, float dt) {
    if (down)
        rig.Press(fingerX);
    else
        rig.Release(fingerX);
    engine::Engine::Get().Tick(dt);
}

// Expects the finger to be down already. The frame just ticked counts, so a result at i = 89 gives
// 1.5 s. When time runs out, the outcome is whatever state the game is in, and the drive is
// runLimit.
LevelChecker::Attempt LevelChecker::Drive(float fingerX) {
    engine::Engine& e = engine::Engine::Get();
    Attempt a;
    rig.Release(fingerX);
    const int frames = static_cast<int>(runLimit * 60);
    for (int i = 0; i < frames; ++i) {
        e.Tick(1 / 60.f);
        const GameState s = MainManager::GameState;
        if (s == GameState::Success || s == GameState::Fail) {
            a.outcome = s;
            a.drive = (i + 1) / 60.0f;
            return a;
        }
    }
    a.outcome = MainManager::GameState;
    a.drive = runLimit;
    return a;
}

LevelChecker::Attempt LevelChecker::Run(int level, float fingerX, float holdSeconds) {
    if (!Begin(level)) return {};
    // Held: the aim is recomputed every frame; longer frames only sample the
    // pieces' motion more coarsely while nothing else happens.
    float held = 0;
    // The body runs at least once, so even a hold of 0 presses for a frame. With a step of 0.2, a
    // hold of 0.5 is played as 0.2, 0.2 and 0.1; the small tolerance stops rounding from adding
    // another frame.
    do {
        const float dt = std::min(holdFrameStep, std::max(1 / 60.f, holdSeconds - held));
        Frame(fingerX, true, dt);
        held += dt;
    } while (held + 1e-4f < holdSeconds);
    return Drive(fingerX);
}

LevelChecker::Attempt LevelChecker::RunHeld(int level, float fingerX, int frames, int downFrom) {
    if (!Begin(level)) return {};
    // At least the last frame held: a release needs a press before it.
    downFrom = std::clamp(downFrom, 1, std::max(1, frames));
    // With 5 frames and downFrom 3, the finger is up for frames 1 and 2 and down for 3 to 5.
    for (int i = 1; i <= std::max(1, frames); ++i) Frame(fingerX, i >= downFrom);
    return Drive(fingerX);
}

LevelChecker::Report LevelChecker::Check(int level) {
    Report r;
    r.level = level;
    r.loaded = Rebuild(level);
    if (!r.loaded) return r;
    engine::Engine::Get().Tick(1 / 60.f);
    r.moving = LevelMoves();
    r.cycle = r.moving ? LongestCycle() : 0;
    if (checkLayout) {
        LevelLayout layout;
        r.layoutProblems = layout.Check(rig.manager->_currentLevelObj.Get(), layoutSeconds);
    }
    r.winsWithoutAiming = Play(level, 0, 1 / 60.f) == GameState::Success;
    std::vector<float> holds{1 / 60.f};
    // Holds stop short of a full cycle: a step of 0.5 and a cycle of 2 give one frame, 0.5, 1 and
    // 1.5. A still level has cycle 0 and gets only the one-frame hold. The step must be above 0
    // for the loop to end.
    for (float h = holdStep; h < r.cycle - 1e-3f; h += holdStep) holds.push_back(h);
    std::vector<float> drives;
    // The margin on maxX keeps the last position in the sweep when repeated adding has drifted
    // slightly past it.
    for (float hold : holds)
        for (float x = minX; x <= maxX + 1e-3f; x += stepX) {
            ++r.tried;
            const Attempt a = Run(level, x, hold);
            if (a.outcome != GameState::Success) continue;
            // Holds are tried in rising order, so the first win found also has the shortest
            // winning hold.
            if (r.won == 0) {
                r.firstWinX = x;
                r.firstWinHold = hold;
                r.earliestWin = hold;
            }
            ++r.won;
            drives.push_back(a.drive);
        }
    if (!drives.empty()) {
        std::sort(drives.begin(), drives.end());
        // An even count takes the upper of the two middle values: of four drives, the third. With
        // no wins both figures keep their defaults.
        r.medianDrive = drives[drives.size() / 2];
        r.shortestDrive = drives.front();
    }
    return r;
}
