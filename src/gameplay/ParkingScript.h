#pragma once
// The exit slot. Its two parking marks (the first child's second child and its
// own second child) stay hidden until the car has parked.

#include "engine/core/Behaviour.h"

class ParkingScript : public engine::Behaviour {
public:
    void Start() override;
    // Called by the car once it has settled in the slot.
    void ParkingMethod();

private:
    void SetMarks(bool visible);
};
