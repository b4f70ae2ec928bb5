#include "gameplay/GameplayComponents.h"

#include "engine/canvas/CanvasComponents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/MeshRenderer.h"
#include "gameplay/Car.h"
#include "gameplay/InteractDoubleDriftCar.h"
#include "gameplay/InteractDriftCar.h"
#include "gameplay/InteractLiftBar.h"
#include "gameplay/InteractLiftPile.h"
#include "gameplay/InteractMoveCar.h"
#include "gameplay/MainGamePanel.h"
#include "gameplay/MainManager.h"
#include "gameplay/ParkingScript.h"
#include "gameplay/PlayController.h"
#include "gameplay/PropMovementScript.h"
#include "gameplay/RetryPanel.h"
#include "gameplay/SuccessPanel.h"
#include "gameplay/TrailRenderer.h"

void RegisterGameplayComponents() {
    using engine::ComponentRegistry;
    // The levels and the scene's cameras are made of these; registering them
    // again is harmless, so the gameplay does not depend on who else did.
    engine::RegisterCanvasComponents();
    engine::RegisterSceneComponents();
    // The physics module reads its own fields but leaves naming its types in
    // templates to whoever builds templates with them.
    ComponentRegistry::Register<engine::Rigidbody>("Rigidbody");
    ComponentRegistry::Register<engine::BoxCollider>("BoxCollider");
    ComponentRegistry::Register<engine::SphereCollider>("SphereCollider");
    ComponentRegistry::Register<engine::CapsuleCollider>("CapsuleCollider");
    ComponentRegistry::Register<MainManager>("MainManager");
    ComponentRegistry::Register<PlayController>("PlayController");
    ComponentRegistry::Register<Car>("Car");
    ComponentRegistry::Register<TrailRenderer>("TrailRenderer");
    ComponentRegistry::Register<InteractMoveCar>("InteractMoveCar");
    ComponentRegistry::Register<InteractDriftCar>("InteractDriftCar");
    ComponentRegistry::Register<InteractDoubleDriftCar>("InteractDoubleDriftCar");
    ComponentRegistry::Register<InteractLiftBar>("InteractLiftBar");
    ComponentRegistry::Register<InteractLiftPile>("InteractLiftPile");
    ComponentRegistry::Register<ParkingScript>("ParkingScript");
    ComponentRegistry::Register<PropMovementScript>("PropMovementScript");
    ComponentRegistry::Register<MainGamePanel>("MainGamePanel");
    ComponentRegistry::Register<RetryPanel>("RetryPanel");
    ComponentRegistry::Register<SuccessPanel>("SuccessPanel");
}
