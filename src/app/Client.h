#pragma once
// Scene component whose one duty is starting the SDK layer when it is created.

#include "engine/core/Behaviour.h"

class Client : public engine::Behaviour {
public:
    void Awake() override;
};
