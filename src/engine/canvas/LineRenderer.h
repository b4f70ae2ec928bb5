#pragma once
// A polyline in the 3D scene (positions, width, colour). Scene draw sources
// read it; the canvas does not draw it.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class LineRenderer : public Behaviour {
public:
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    float startWidth = 1, endWidth = 1;
    Color startColor = Color::White(), endColor = Color::White();

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
    void SetPosition(int i, Vector3 p) {
        if (i >= 0 && i < positionCount()) positions[static_cast<size_t>(i)] = p;
    }
    Vector3 GetPosition(int i) const {
        return i >= 0 && i < positionCount() ? positions[static_cast<size_t>(i)] : Vector3{};
    }
    void SetPositions(const std::vector<Vector3>& p) { positions = p; }
    void SetWidth(float w) { startWidth = endWidth = w; }

    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;
};

}  // namespace engine
