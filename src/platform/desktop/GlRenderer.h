#pragma once
// OpenGL 3.3 core renderer of the engine's draw list: lit flat-shaded meshes
// for the 3D cameras (see-through ones after the solid ones of their camera),
// then sprites and glyph runs in screen pixels on top. Frames are drawn into
// an off-screen target and copied to the window, so ReadPixels always sees the
// last finished frame. The target has the output's size (the window's
// drawable): a draw list laid out for a bigger frame (a recording's screen
// size) is drawn scaled down, at the cost of the output's pixels.
// Pictures are PNG files found through the resource folders; glyph atlas
// pages arrive as 8-bit coverage and are uploaded when their version changes.
// The browser build compiles the same code against OpenGL ES 3.0 (WebGL 2):
// it uses nothing ES 3.0 lacks, and the shaders get the ES version line.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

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

    // The size of the picture drawn (the window's drawable size); 0 draws at
    // the frame's own size. ReadPixels reads the output's pixels.
    void SetOutputSize(int width, int height);

    int drawCalls = 0;        // last frame
    int missingPictures = 0;  // pictures that could not be loaded (each logged once)
    // With countSamples, samplesDrawn is the number of fragments the last
    // frame drew (an occlusion query; it waits for the frame to finish).
    bool countSamples = false;
    long long samplesDrawn = 0;

    // True when a quad's uv rectangle reaches outside 0..1 (it then samples repeated).
    static bool UvLeavesUnitSquare(const engine::Rect& uv);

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
    struct SpriteUniforms {
        GLint screen = -1, tex = -1, coverage = -1, grey = -1, fillMethod = -1, fillAmount = -1,
              fillOrigin = -1, clockwise = -1;
    };
    struct MeshUniforms {
        GLint model = -1, viewProj = -1, color = -1, eye = -1, unlit = -1, textured = -1, tex = -1;
    };
    struct SpriteVertex {
        float x, y, u, v, r, g, b, a, lx, ly;
    };

    const Texture& TextureFor(const std::string& path);
    const Mesh& MeshFor(const std::string& id);
    void UploadAtlases(const engine::DrawList& list);
    bool EnsureTarget(int width, int height);
    void DeleteTarget();
    void UseCamera(const engine::DrawList& list, int camera);
    void UseSpriteProgram(bool coverage, bool grey);
    void BeginMeshPass(const engine::CameraBlock& cam);
    void DrawSprite(const engine::SpriteQuad& q);
    void DrawText(const engine::TextRun& run);
    void DrawMesh(const engine::MeshItem& m);
    void FlushTranslucent(const engine::DrawList& list);
    void SetClip(bool clipped, const engine::Rect& clip);
    struct PixelBox {
        GLint x, y;
        GLsizei width, height;
    };
    // A box in frame pixels as output pixels.
    PixelBox ToOutput(float x, float y, float w, float h) const;
    void SetViewport(float x, float y, float w, float h);
    void SetScissor(float x, float y, float w, float h);

    GLuint spriteProgram = 0, meshProgram = 0;
    SpriteUniforms su;
    MeshUniforms mu;
    GLuint quadVao = 0, quadVbo = 0, textVao = 0, textVbo = 0, textIbo = 0;
    GLuint repeatSampler = 0;
    GLuint fbo = 0, colorRb = 0, depthRb = 0;
    int targetWidth = 0, targetHeight = 0;
    int outputWidth = 0, outputHeight = 0;
    float scaleX = 1, scaleY = 1;
    GLuint sampleQuery = 0;
    bool sampleQueryOpen = false;
    Texture white;
    std::map<std::string, Texture> textures;
    std::map<std::string, Mesh> meshes;
    std::map<int, Atlas> atlases;
    std::vector<uint32_t> translucent;  // mesh items of the current camera held back
    std::vector<SpriteVertex> textScratch;
    engine::FrameInfo frame;
    int currentCamera = -2;
    bool ready = false;
};
