#pragma once
// Registers the gameplay's component types with the template loader.
void RegisterGameplayComponents();
