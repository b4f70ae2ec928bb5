#pragma once
// Plays one level again and again through the level rig, the way a player
// would: finger held at a UI-root x for a while (so the moving pieces are at
// some phase), then lifted; the run ends when the car parks or the level is
// lost. The aims tried are a grid of finger positions across the steering
// range and, for levels with moving pieces, of release moments across one
// 12-second cycle of the barrier arms and posts.

#include <string>
#include <vector>

#include "gameplay/GameState.h"

class LevelRig;

class LevelChecker {
public:
    struct Attempt {
        float fingerX = 0;
        float holdSeconds = 0;
        GameState outcome = GameState::Start;  // Start when neither happened in time
    };
    struct Report {
        int level = 0;  // zero-based
        bool loaded = false;
        bool moving = false;  // has pieces that move on their own
        int tried = 0;
        int won = 0;
        bool winsWithoutAiming = false;  // the centre line, released at once
        float firstWinX = 0, firstWinHold = 0;
        double WinShare() const { return tried ? double(won) / tried : 0; }
    };

    // The settings of the search.
    float minX = -260, maxX = 260, stepX = 20;  // UI-root units; the steering saturates at +-250
    float cycle = 12, holdStep = 1.5f;          // release moments for moving levels
    float holdFrameStep = 0.1f;                 // frame length while the finger is held
    float runLimit = 6;                         // seconds from release to a verdict

    explicit LevelChecker(LevelRig& rig) : rig(rig) {}

    Report Check(int level);
    // One run of level `level`: build, hold at `fingerX` for `holdSeconds`, release.
    GameState Play(int level, float fingerX, float holdSeconds);

private:
    bool Rebuild(int level);
    bool LevelMoves() const;
    LevelRig& rig;
};
