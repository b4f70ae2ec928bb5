#pragma once
// Registers the gift, guide, rating, rules, instructions and debug-panel
// component types with the template loader, and hands the economy rules the
// gift's close step (used when the reward features are switched off).
void RegisterExtraScreens();
// The economy slot alone; tests that reset the rules fill it again.
void InstallExtraScreenHooks();
