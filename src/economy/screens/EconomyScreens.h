#pragma once
// The redeem and skin screens of the reward economy: their component types and
// the economy rules' hooks they answer (the redeem list's balance refresh).

// Registers the screen types for templates and installs the hooks.
void RegisterEconomyScreens();
// The hooks alone (tests that reset the rules install them again).
void InstallEconomyScreenHooks();
