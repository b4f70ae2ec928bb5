#pragma once
// Plays one level again and again through the level rig, the way a player
// would: finger held at a UI-root x for a while (so the moving pieces are at
// some phase), then lifted; the run ends when the car parks or the level is
// lost. The aims tried are a grid of finger positions across the steering
// range and, for levels with moving pieces, release moments from 0 to the
// longest cycle of the level's pieces. Before that the level's layout is
// judged (LevelLayout), 30 s of it played with no finger down.

#include <string>
#include <vector>

#include "gameplay/GameState.h"

class LevelRig;
namespace engine {
class GameObject;
}

class LevelChecker {
public:
    struct Attempt {
        GameState outcome = GameState::Start;  // Start when neither happened in time
        float drive = 0;                       // seconds from release to the outcome
    };
    struct Report {
        int level = 0;  // zero-based
        bool loaded = false;
        bool moving = false;  // has pieces that move on their own
        int tried = 0;
        int won = 0;
        bool winsWithoutAiming = false;  // the centre line, released at once
        float firstWinX = 0, firstWinHold = 0;
        float cycle = 0;         // longest cycle of the moving pieces, seconds (0: none)
        float earliestWin = -1;  // the first release moment at which some aim wins
        float medianDrive = 0;   // of the winning runs, release to parked
        float shortestDrive = 0;
        std::vector<std::string> layoutProblems;
        double WinShare() const { return tried ? double(won) / tried : 0; }
    };

    // The settings of the search.
    float minX = -250, maxX = 250, stepX = 25;  // UI-root units; the steering saturates at +-250
    float holdStep = 0.5f;                      // spacing of the release moments of moving levels
    float holdFrameStep = 0.1f;                 // frame length while the finger is held
    float runLimit = 6;                         // seconds from release to a verdict
    float layoutSeconds = 30;                   // played with no finger down for the layout check
    bool checkLayout = true;

    explicit LevelChecker(LevelRig& rig) : rig(rig) {}

    Report Check(int level);
    // One run of level `level`: build, hold at `fingerX` for `holdSeconds`, release.
    GameState Play(int level, float fingerX, float holdSeconds) {
        return Run(level, fingerX, holdSeconds).outcome;
    }
    Attempt Run(int level, float fingerX, float holdSeconds);
    // A run in frames of 1/60 s, as a player plays it: `frames` frames after
    // the build, the finger down from frame `downFrom` on (up before it), then released.
    Attempt RunHeld(int level, float fingerX, int frames, int downFrom = 1);
    // A run in its parts: the level built (its build frame run), one frame
    // of `dt` with the finger down or up at `fingerX`, the release and the drive.
    bool Begin(int level);
    void Frame(float fingerX, bool down, float dt = 1 / 60.f);
    Attempt Drive(float fingerX);
    // The longest cycle of the moving pieces of the level on screen (seconds;
    // 0 when nothing moves): lanes and courses their length over their speed
    // (plus a lane's first delay), circles a turn, arms and posts 12 s.
    float LongestCycle() const;
    // Whether a built level has a piece that moves by itself (a moving or
    // drifting car, a lift bar or pile, a prop on a path).
    static bool Moves(engine::GameObject* level);

private:
    bool Rebuild(int level);
    bool LevelMoves() const;
    LevelRig& rig;
};
