#pragma once
// The named primitive meshes the scene draws, as flat triangle lists of
// interleaved position and normal (6 floats a vertex), unit-sized around the
// origin so a MeshRenderer's size and the Transform scale them: "cube", "plane",
// "cylinder", "sphere", "capsule", "wedge", "arrow" (flat, pointing +z),
// "cone" and "billboard" (an xy quad the particles turn to the camera).

#include <string>
#include <vector>

namespace PrimitiveMeshes {
std::vector<float> Build(const std::string& id);
}
