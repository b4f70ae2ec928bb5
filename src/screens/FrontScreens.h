#pragma once
// The front-end screens: loading, agreement, top bar and settings.

// Registers their component types and plugs the top bar into the economy's
// and the level flow's screen slots. Called once per boot, with the other
// game components.
void RegisterFrontScreens();
