#pragma once
// The mesh a graphic builds before it is drawn: vertices in the graphic's
// local (pivot-origin) space plus triangles. Labels lay each glyph out as one
// quad of four vertices - upper-left, upper-right, lower-right, lower-left -
// and two triangles (0 1 2, 2 3 0), so the triangle stream of a glyph is six
// vertices with 0, 1 and 5 on top. Mesh effects (IMeshModifier) edit it.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct UIVertex {
    Vector3 position;
    Vector3 normal{0, 0, -1};
    Vector4 tangent{1, 0, 0, -1};
    Color color;  // 0..1 floats
    Vector2 uv0;
    Vector2 uv1;
};

class VertexHelper {
public:
    int currentVertCount() const { return static_cast<int>(vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(indices.size()); }
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    void PopulateUIVertex(UIVertex& v, int i) const { v = vertices.at(static_cast<size_t>(i)); }
    void SetUIVertex(const UIVertex& v, int i) { vertices.at(static_cast<size_t>(i)) = v; }
    void AddVert(const UIVertex& v) { vertices.push_back(v); }
    void AddVert(Vector3 position, Color color, Vector2 uv0) {
        UIVertex v;
        v.position = position;
        v.color = color;
        v.uv0 = uv0;
        vertices.push_back(v);
    }
    void AddTriangle(int a, int b, int c) {
        indices.push_back(static_cast<uint32_t>(a));
        indices.push_back(static_cast<uint32_t>(b));
        indices.push_back(static_cast<uint32_t>(c));
    }
    // Four vertices in quad order, two triangles.
    void AddUIVertexQuad(const UIVertex q[4]) {
        int start = currentVertCount();
        for (int i = 0; i < 4; ++i) AddVert(q[i]);
        AddTriangle(start, start + 1, start + 2);
        AddTriangle(start + 2, start + 3, start);
    }
    // One vertex per triangle corner, in triangle order.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const {
        stream.clear();
        stream.reserve(indices.size());
        for (uint32_t i : indices) stream.push_back(vertices[i]);
    }
    // Replaces the mesh with a triangle list.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
        Clear();
        vertices = stream;
        for (size_t i = 0; i + 2 < stream.size(); i += 3)
            AddTriangle(static_cast<int>(i), static_cast<int>(i + 1), static_cast<int>(i + 2));
    }

    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
};

// A component that edits its graphic's mesh each time it is rebuilt (only
// while the component is enabled).
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& mesh) = 0;
};

}  // namespace engine
