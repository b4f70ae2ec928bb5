/*
 * Generates the primitive meshes in code, as triangle lists without indices. Build picks a shape
 * by name, and the shape functions append their triangles through Tri, TriFlat and Quad or write
 * the vertices directly where normals differ within a triangle. Corners run counter-clockwise seen
 * from outside, so the cross product in TriFlat points outward; a new face must keep that order.
 * The result is built anew on each call and belongs to the caller.
 */
#include "platform/desktop/PrimitiveMeshes.h"

#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace PrimitiveMeshes {

namespace {

using engine::Vector3;

// Appends 18 floats: three vertices that share the normal n. The normal is taken as given, so the
// caller must make it agree with the order of the corners.
void Tri(std::vector<float>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 n) {
    for (Vector3 p : {a, b, c}) out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}
void TriFlat(std::vector<float>& out, Vector3 a, Vector3 b, Vector3 c) {
    Tri(out, a, b, c, Vector3::Cross(b - a, c - a).Normalized());
}
// Corners go round the edge of a flat, convex face; the split runs along a-c. In the cube's front
// face p4, p5, p6, the edges (1,0,0) and (1,1,0) have the cross product (0,0,1), which is outward.
void Quad(std::vector<float>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    TriFlat(out, a, b, c);
    TriFlat(out, a, c, d);
}

std::vector<float> Cube() {
    std::vector<float> o;
    const float h = 0.5f;
    Vector3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                    {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    Quad(o, p[0], p[3], p[2], p[1]);  // back  (-z)
    Quad(o, p[4], p[5], p[6], p[7]);  // front (+z)
    Quad(o, p[0], p[4], p[7], p[3]);  // left
    Quad(o, p[1], p[2], p[6], p[5]);  // right
    Quad(o, p[3], p[7], p[6], p[2]);  // top
    Quad(o, p[0], p[1], p[5], p[4]);  // bottom
    return o;
}

std::vector<float> Plane() {
    std::vector<float> o;
    Vector3 up = Vector3::Up();
    Tri(o, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, up);
    Tri(o, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, up);
    return o;
}

// Radius 0.5 and height 1. Each segment adds two side triangles and one triangle for each cap, so
// 20 segments give 80 triangles.
std::vector<float> Cylinder(int segments = 20) {
    std::vector<float> o;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * engine::kPi * i / segments, a1 = 2 * engine::kPi * (i + 1) / segments;
        Vector3 b0{0.5f * std::cos(a0), -0.5f, 0.5f * std::sin(a0)},
            b1{0.5f * std::cos(a1), -0.5f, 0.5f * std::sin(a1)};
        Vector3 t0 = b0 + Vector3(0, 1, 0), t1 = b1 + Vector3(0, 1, 0);
        // Side normals belong to the corners, not the faces, so neighbouring segments share them
        // along their common edge and the side shades as round.
        Vector3 n0 = Vector3(b0.x, 0, b0.z).Normalized(), n1 = Vector3(b1.x, 0, b1.z).Normalized();
        for (auto [p, n] : {std::pair{b0, n0}, {t1, n1}, {b1, n1}, {b0, n0}, {t0, n0}, {t1, n1}})
            o.insert(o.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        Tri(o, {0, 0.5f, 0}, t1, t0, Vector3::Up());
        Tri(o, {0, -0.5f, 0}, b0, b1, Vector3::Down());
    }
    return o;
}

// Rings run from the top pole (r = 0) to the bottom one, and the unit normal n times 0.5 gives the
// position. A yStretch of 0.5 moves the poles from y = 0.5 and -0.5 to 1 and -1, so the capsule is
// 2 high and 1 wide; the band between the two halves becomes its side wall. The normals stay those
// of the sphere.
std::vector<float> Sphere(float yStretch = 0, int rings = 10, int segments = 16) {
    std::vector<float> o;
    auto point = [&](int r, int s) {
        float phi = engine::kPi * r / rings, theta = 2 * engine::kPi * s / segments;
        Vector3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
        Vector3 p = n * 0.5f;
        // A capsule: the two halves pulled apart along y.
        if (yStretch > 0) p.y += (n.y >= 0 ? 1 : -1) * yStretch;
        return std::pair{p, n};
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            auto a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1), d = point(r, s + 1);
            // At the poles two corners of the patch meet, so one of its two triangles has
            // practically no area there.
            for (auto& v : {a, c, b, a, d, c})
                o.insert(o.end(), {v.first.x, v.first.y, v.first.z, v.second.x, v.second.y, v.second.z});
        }
    return o;
}

// A ramp that rises from the bottom edge at z = -0.5 to the top edge at z = 0.5.
std::vector<float> Wedge() {
    std::vector<float> o;
    const float h = 0.5f;
    Vector3 a{-h, -h, -h}, b{h, -h, -h}, c{h, -h, h}, d{-h, -h, h}, e{-h, h, h}, f{h, h, h};
    Quad(o, a, b, c, d);  // bottom
    Quad(o, d, c, f, e);  // back wall
    Quad(o, a, e, f, b);  // slope
    TriFlat(o, a, d, e);  // sides
    TriFlat(o, b, f, c);
    return o;
}

// A flat arrow pointing +z (head and stem), a thin slab so it reads from above.
std::vector<float> Arrow() {
    std::vector<float> o;
    const float h = 0.5f;
    // Outline in the xz plane, counter-clockwise seen from above.
    const std::vector<std::pair<float, float>> outline = {{0, h},     {-h, 0},   {-0.2f, 0}, {-0.2f, -h},
                                                          {0.2f, -h}, {0.2f, 0}, {h, 0}};
    auto top = [&](size_t i) { return Vector3{outline[i].first, h, outline[i].second}; };
    auto bottom = [&](size_t i) { return Vector3{outline[i].first, -h, outline[i].second}; };
    // Head and stem as separate convex pieces, top and bottom faces.
    const int pieces[][4] = {{0, 1, 6, 6}, {2, 3, 4, 5}};
    for (auto& q : pieces) {
        if (q[2] == q[3]) {
            Tri(o, top(q[0]), top(q[2]), top(q[1]), Vector3::Up());
            Tri(o, bottom(q[0]), bottom(q[1]), bottom(q[2]), Vector3::Down());
        } else {
            Tri(o, top(q[0]), top(q[2]), top(q[1]), Vector3::Up());
            Tri(o, top(q[0]), top(q[3]), top(q[2]), Vector3::Up());
            Tri(o, bottom(q[0]), bottom(q[1]), bottom(q[2]), Vector3::Down());
            Tri(o, bottom(q[0]), bottom(q[2]), bottom(q[3]), Vector3::Down());
        }
    }
    // The walls follow the whole outline, including the shoulders 1-2 and 5-6; the modulo closes
    // it from point 6 back to the tip. The outline's direction decides which way they face:
    // reversing it would turn the walls inward.
    for (size_t i = 0; i < outline.size(); ++i) {
        size_t j = (i + 1) % outline.size();
        Quad(o, bottom(i), top(i), top(j), bottom(j));
    }
    return o;
}

// A round cone standing on y = -0.5 with its tip at y = 0.5.
std::vector<float> Cone(int segments = 20) {
    std::vector<float> o;
    Vector3 tip{0, 0.5f, 0};
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * engine::kPi * i / segments, a1 = 2 * engine::kPi * (i + 1) / segments;
        Vector3 b0{0.5f * std::cos(a0), -0.5f, 0.5f * std::sin(a0)},
            b1{0.5f * std::cos(a1), -0.5f, 0.5f * std::sin(a1)};
        // One normal for each facet, so the cone's side shows flat faces where the cylinder's
        // looks round.
        TriFlat(o, b0, tip, b1);
        Tri(o, {0, -0.5f, 0}, b0, b1, Vector3::Down());
    }
    return o;
}

// A unit quad in the xy plane facing -z: particles turn it towards the camera.
// The renderer maps its x and y (-0.5 .. 0.5) to texture coordinates.
std::vector<float> Billboard() {
    std::vector<float> o;
    Vector3 n{0, 0, -1};
    Tri(o, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, n);
    Tri(o, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, n);
    return o;
}

}  // namespace

// Names must match exactly, case included. "quad" gives the horizontal plane, not the upright
// billboard.
std::vector<float> Build(const std::string& id) {
    if (id == "cube" || id == "box") return Cube();
    if (id == "plane" || id == "quad") return Plane();
    if (id == "cylinder") return Cylinder();
    if (id == "sphere") return Sphere();
    if (id == "capsule") return Sphere(0.5f);
    if (id == "wedge") return Wedge();
    if (id == "arrow") return Arrow();
    if (id == "cone") return Cone();
    if (id == "billboard") return Billboard();
    static std::set<std::string> reported;
    // insert reports whether the name is new, so a mesh requested repeatedly is logged once. An
    // empty name ends here as well.
    if (reported.insert(id).second) engine::Log::Warning("unknown mesh \"" + id + "\", drawn as a cube");
    return Cube();
}

}  // namespace PrimitiveMeshes
