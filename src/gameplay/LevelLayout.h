#pragma once
// Judges a built level's layout as a designer would: no two solid pieces in
// one another, the exit slot and the player's start clear, everything inside
// the walls, and every moving piece on its designed path. The moving pieces
// are judged by running the level (with no finger on the screen) and looking
// at where they really go, so a piece pushed off its path shows up as well as
// a lane drawn across a parked car.
//
//   LevelLayout layout;
//   for (const auto& p : layout.Check(levelObject, 30)) std::puts(p.c_str());
//
// The pieces are the level object's direct children and are named by their
// object names. Walls are the direct children whose name begins with "Wall";
// the lot is the room between them. The ground is any collider whose top lies
// at the floor (y 0) or below.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class LevelLayout {
public:
    // Overlaps thinner than this count as touching.
    float overlapTolerance = 0.05f;
    // How far a moving piece may stray from its designed path, in units.
    float pathTolerance = 0.25f;

    // Problems of the level `level` (already built and started), one line
    // each, naming the pieces; empty when the layout is sound. Runs the engine
    // for `seconds` of virtual time.
    std::vector<std::string> Check(engine::GameObject* level, float seconds);
};
