#pragma once
// OpenGL 3.3 core renderer of the engine's draw list: lit flat-shaded meshes
// for the 3D cameras, then sprites and glyph runs in screen pixels on top.
// Pictures are PNG files found through the resource folders; glyph atlas
// pages arrive as 8-bit coverage and are uploaded when their version changes.

#include <epoxy/gl.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/IRenderer.h"

class GlRenderer : public engine::IRenderer {
public:
    GlRenderer();
    ~GlRenderer() override;
    // false (logged) when the shaders cannot be built.
    bool Init();

    void BeginFrame(const engine::FrameInfo& frame) override;
    void Submit(const engine::DrawList& list) override;
    void EndFrame() override;
    bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) override;

    int drawCalls = 0;  // last frame

private:
    struct Mesh {
        GLuint vao = 0, vbo = 0;
        GLsizei count = 0;
    };
    struct Texture {
        GLuint id = 0;
        int width = 0, height = 0;
    };
    struct Atlas {
        GLuint id = 0;
        uint64_t version = 0;
        int width = 0, height = 0;
    };

    const Texture& TextureFor(const std::string& path);
    const Mesh& MeshFor(const std::string& id);
    void UploadAtlases(const engine::DrawList& list);
    void UseCamera(const engine::DrawList& list, int camera);
    void DrawSprite(const engine::SpriteQuad& q);
    void DrawText(const engine::TextRun& run);
    void DrawMesh(const engine::MeshItem& m, const engine::CameraBlock& cam);
    void SetClip(bool clipped, const engine::Rect& clip);

    GLuint spriteProgram = 0, meshProgram = 0;
    GLuint quadVao = 0, quadVbo = 0, textVao = 0, textVbo = 0, textIbo = 0;
    Texture white;
    std::map<std::string, Texture> textures;
    std::map<std::string, Mesh> meshes;
    std::map<int, Atlas> atlases;
    engine::FrameInfo frame;
    int currentCamera = -2;
    bool ready = false;
};
