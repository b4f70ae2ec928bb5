#pragma once
// Registers the game's component types with the template loader.
void RegisterGameComponents();
