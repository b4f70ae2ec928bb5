#pragma once
// What one frame asks the renderer to draw, in screen pixels (origin at the
// bottom left, like the pointer). The canvas and the 3D scene fill it; a
// renderer only walks `order`. Nothing here knows about GL, so the headless
// build and the tests read the same list the desktop renderer draws.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// How a filled image hides part of itself; the renderer cuts the quad.
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

struct DrawVertex {
    Vector2 position;  // screen pixels
    Vector2 uv;
    Color color;
};

// One textured quad. Corners run bottom-left, top-left, top-right, bottom-right
// so a rotated or scaled widget keeps its exact shape; `bounds` is their box.
struct SpriteQuad {
    std::string texture;  // picture resource path; empty = plain white
    int atlasId = -1;     // >= 0: a page of the glyph atlas instead of a picture
    Vector2 corners[4];
    Rect bounds;
    Rect uv{0, 0, 1, 1};
    Color color;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;  // 0..1; 1 draws the whole quad
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool grey = false;     // drawn through the grey material
    std::string material;  // material resource path, informational
    bool clipped = false;  // masks: draw only inside `clip`
    Rect clip;
};

// The glyphs of one label after mesh effects: triangles over an atlas page.
struct TextRun {
    int atlasId = 0;
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    int glyphCount = 0;
    bool grey = false;
    bool clipped = false;
    Rect clip;
};

// A 3D mesh drawn by one of the scene cameras.
struct MeshItem {
    std::string meshId;
    Matrix4x4 model;
    Color color;
    std::string material;
    std::string texture;  // picture on the mesh's texture coordinates (billboards); empty = none
    bool unlit = false;   // drawn in its own colour, not shaded (particles, skid marks)
};

struct CameraBlock {
    std::string name;  // the camera's object, so scene draw sources find their pass
    int cullingMask = -1;
    Matrix4x4 view;
    Matrix4x4 projection;
    Rect viewport;  // pixels
    bool orthographic = false;
    bool clearColor = false;  // clear colour and depth, else depth only
    Color background{0, 0, 0, 1};
    float depth = 0;
};

// A glyph atlas page the renderer uploads when `version` changed.
struct AtlasPage {
    int id = 0;
    int width = 0, height = 0;
    const uint8_t* pixels = nullptr;  // 8-bit coverage, width * height
    uint64_t version = 0;
};

enum class DrawKind { Sprite, Text, Mesh };

struct DrawCommand {
    DrawKind kind = DrawKind::Sprite;
    uint32_t index = 0;  // into the vector of that kind
    int camera = -1;     // into cameras; -1 = screen overlay
};

class DrawList {
public:
    int screenWidth = 0, screenHeight = 0;
    std::vector<CameraBlock> cameras;
    std::vector<SpriteQuad> sprites;
    std::vector<TextRun> texts;
    std::vector<MeshItem> meshes;
    std::vector<AtlasPage> atlases;
    std::vector<DrawCommand> order;

    int AddCamera(const CameraBlock& camera);
    void Add(SpriteQuad quad, int camera = -1);
    void Add(TextRun run, int camera = -1);
    void Add(MeshItem mesh, int camera = -1);
    void Clear();
    size_t GlyphCount() const;
};

}  // namespace engine
