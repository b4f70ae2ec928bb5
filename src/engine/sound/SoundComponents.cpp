/*
 * Makes AudioSource available to the component registry under the name templates use.
 */
#include "engine/sound/SoundComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/sound/AudioSource.h"

namespace engine {

void RegisterSoundComponents() {
    ComponentRegistry::Register<AudioSource>("AudioSource");
}

}  // namespace engine
