#pragma once
// Registers the sound component types with the template factory ("AudioSource").
namespace engine {
void RegisterSoundComponents();
}
