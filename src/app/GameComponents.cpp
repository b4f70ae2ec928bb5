#include "app/GameComponents.h"

#include "app/BaseScene_61.h"
#include "app/Client.h"
#include "engine/resources/ComponentRegistry.h"

void RegisterGameComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<BaseScene_61>("BaseScene_61");
    ComponentRegistry::Register<Client>("Client");
}
