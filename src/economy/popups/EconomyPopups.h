#pragma once
// The reward pop-ups' start-up: their component types for the templates, and
// the wiring that lets the rest of the game reach the economy without seeing
// it (the level flow's hooks, the economy's screen slots, the effect layer's
// number texts and credit tracking).

// Registers UIDiamondMore_61, UIBonus_61, UICongrats_61, UIDiamond_61 and
// UIMorePieces_61, then installs the hooks below. Once per process is enough;
// again is harmless.
void RegisterEconomyPopups();

// Fills the slots that are still empty (a slot someone else filled is kept):
//   LevelHooks: the switch, OnGameStar and OnGameOver of WZManage_61;
//   WZManage_61::screens: the lucky draw, the chest screen, the top bar's
//     chest step, the HUD's skip button, the level-start screen steps and
//     the flying gift's pause and resume;
//   UIEffect_61::hooks: GetDiamondStr, GetJinBiStr, OnGetDiamond, SendEvent,
//     RefreshAllDiamondStr.
// Tests that reset those registries call it again.
void InstallEconomyPopupHooks();
