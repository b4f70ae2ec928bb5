#include "gameplay/CarPieceUtil.h"

#include "gameplay/TrailRenderer.h"

namespace CarPieceUtil {

void SetSmoke(engine::GameObject* car, bool visible) {
    if (!car) return;
    for (auto& child : car->Children())
        if (engine::GameObject* smoke = child->FindInChildren("yanwu1")) smoke->SetActive(visible);
}

void ShowLights(engine::GameObject* car) {
    if (!car) return;
    for (auto& child : car->Children())
        if (child->name == "Carlights") child->SetActive(true);
}

void StopChildTrails(engine::GameObject* car) {
    if (!car) return;
    for (auto& child : car->Children())
        if (auto* trail = child->GetComponentInChildren<TrailRenderer>(true)) trail->emitting = false;
}

}  // namespace CarPieceUtil
