#include "gameplay/ParkingScript.h"

#include "engine/core/GameObject.h"

void ParkingScript::Start() {
    SetMarks(false);
}

void ParkingScript::ParkingMethod() {
    SetMarks(true);
}

void ParkingScript::SetMarks(bool visible) {
    engine::Transform* t = transform();
    // A slot template without its marks still parks; there is just nothing to show.
    if (t->childCount() > 0) {
        engine::Transform* frame = t->GetChild(0);
        if (frame->childCount() > 1) frame->GetChild(1)->gameObject->SetActive(visible);
    }
    if (t->childCount() > 1) t->GetChild(1)->gameObject->SetActive(visible);
}
