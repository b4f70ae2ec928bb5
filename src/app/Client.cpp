/*
 * Forwards its creation to BootSteps, so no SDK header is needed here.
 */
#include "app/Client.h"

#include "app/BootSteps.h"

void Client::Awake() {
    BootSteps::StartSdk();
}
