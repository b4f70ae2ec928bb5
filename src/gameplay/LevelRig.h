#pragma once
// The gameplay without the rest of the app: the scene's UI root with its
// camera and its main camera (both read from Scenes/Main.json, so the finger
// is converted as in the game), the asset manager and the level manager, in
// the running engine. The level checker, the benchmarks and the gameplay tests drive the
// real levels through it with a finger at a chosen UI-root x.
//
//   engine::Engine e;
//   LevelRig rig;
//   rig.Build(40, 10);
//   rig.manager->CreateLevel(0);
//   rig.Press(160); e.Tick(1 / 60.f); rig.Release(); ...

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class MainManager;

class LevelRig {
public:
    MainManager* manager = nullptr;
    engine::GameObject* root = nullptr;

    // Registers the component types (once per process), installs the engine
    // modules the levels use and builds the rig's objects. False (logged)
    // when the UI root cannot be made.
    bool Build(int totalLevelCount, int xunHuan);

    // The finger down (or held) / up at UI-root x `uiX`, for the next frame.
    void Press(float uiX);
    void Release(float uiX);
    // The screen pixel whose UI-root x is `uiX` (vertical centre of the screen).
    engine::Vector2 PixelFor(float uiX) const;

    // The level settings of the shipped scene: the MainManager's
    // totalLevelCount and xunHuan in Scenes/Main.json; false when absent.
    static bool ReadSceneSettings(int& totalLevelCount, int& xunHuan, std::string& error);

    // The window the game opens by default (its design size).
    static constexpr int ScreenWidth = 852;
    static constexpr int ScreenHeight = 1386;

private:
    float pixelsPerUnit = 1;  // screen pixels per UI-root unit
    float pixelAtZero = 0;    // screen x of UI-root x 0
};
