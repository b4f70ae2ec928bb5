#pragma once
// Hooks the game's own visual types into the scene renderer: the car's skid
// trails (TrailRenderer, a gameplay type the engine does not know) become
// ribbons on the ground. Call once after the session's modules exist.

void InstallGameplayDraws();
