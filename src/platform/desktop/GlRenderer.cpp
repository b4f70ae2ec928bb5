/*
 * Draws the engine's lists with OpenGL: sprites and glyph runs through one shader program, meshes
 * through another. Init must succeed before Submit draws, and a frame runs BeginFrame, Submit,
 * EndFrame: the first fixes the scale from frame to output pixels and clears the target, the
 * second uploads changed glyph pages and walks the commands, the last copies the picture to the
 * window. Pictures and meshes are made on first use and kept until the renderer goes. The methods
 * share GL's own state, so depth mask, scissor, sampler and framebuffer must be left as the next
 * step expects.
 */
#include "platform/desktop/GlRenderer.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "platform/desktop/PrimitiveMeshes.h"

using engine::Log;

namespace {

// [SECTION] shaders

// The version line goes in front of every shader: GLSL 3.30 on the desktop,
// GLSL ES 3.00 (with default precisions) in the browser.
#ifdef __EMSCRIPTEN__
const char* kGlslHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
const char* kGlslHeader = "#version 330 core\n";
#endif

// Maps frame pixels to clip space with the origin at the bottom left: x = 270 on a frame 1080 wide
// gives 270 / 1080 * 2 - 1 = -0.5. For sprites aLocal runs from 0 to 1 across the quad whatever
// its uv, and the fill test works on it.
const char* kSpriteVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

// A partly filled quad is cut by discarding fragments whose share of the sweep exceeds
// uFillAmount. For a clockwise radial 360 fill from the top, start is 90 degrees, so a fragment
// straight to the right of the centre lies at (90 - 0) / 360 = 0.25 and shows from that amount on.
// A coverage texture supplies alpha through its red channel, while the colour comes from the
// vertices.
const char* kSpriteFs = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
uniform sampler2D uTex;
uniform int uCoverage;     // 1: the texture is 8-bit glyph coverage
uniform int uGrey;
uniform int uFillMethod;   // 0 horizontal, 1 vertical, 2 radial 90, 3 radial 180, 4 radial 360
uniform float uFillAmount;
uniform int uFillOrigin;
uniform int uClockwise;
out vec4 fragColor;
const float PI = 3.14159265;
// Fraction of a turn from `start` to `d`, in the fill's direction.
float turn(vec2 d, float start, float span) {
    float a = atan(d.y, d.x);
    float t = uClockwise == 1 ? (start - a) : (a - start);
    t = mod(t, 2.0 * PI);
    return t / span;
}
bool hidden() {
    if (uFillAmount >= 1.0) return false;
    if (uFillAmount <= 0.0) return true;
    vec2 p = vLocal;
    if (uFillMethod == 0) return uFillOrigin == 0 ? p.x > uFillAmount : p.x < 1.0 - uFillAmount;
    if (uFillMethod == 1) return uFillOrigin == 0 ? p.y > uFillAmount : p.y < 1.0 - uFillAmount;
    if (uFillMethod == 4) {
        // Origins: bottom, right, top, left.
        float start = uFillOrigin == 0 ? -PI / 2.0 : uFillOrigin == 1 ? 0.0 : uFillOrigin == 2 ? PI / 2.0 : PI;
        return turn(p - vec2(0.5), start, 2.0 * PI) > uFillAmount;
    }
    if (uFillMethod == 3) {
        // Origins: bottom, left, top, right edge centres.
        vec2 c = uFillOrigin == 0 ? vec2(0.5, 0.0) : uFillOrigin == 1 ? vec2(0.0, 0.5)
               : uFillOrigin == 2 ? vec2(0.5, 1.0) : vec2(1.0, 0.5);
        float start = uFillOrigin == 0 ? 0.0 : uFillOrigin == 1 ? PI / 2.0 : uFillOrigin == 2 ? PI : -PI / 2.0;
        if (uClockwise == 1) start += PI;
        return turn(p - c, start, PI) > uFillAmount;
    }
    // Radial 90 from a corner: bottom-left, top-left, top-right, bottom-right.
    vec2 c = uFillOrigin == 0 ? vec2(0.0) : uFillOrigin == 1 ? vec2(0.0, 1.0)
           : uFillOrigin == 2 ? vec2(1.0) : vec2(1.0, 0.0);
    float start = uFillOrigin == 0 ? 0.0 : uFillOrigin == 1 ? -PI / 2.0 : uFillOrigin == 2 ? PI : PI / 2.0;
    if (uClockwise == 1) start += PI / 2.0;
    return turn(p - c, start, PI / 2.0) > uFillAmount;
}
void main() {
    if (hidden()) discard;
    vec4 t = texture(uTex, vUv);
    vec4 c = uCoverage == 1 ? vec4(vColor.rgb, vColor.a * t.r) : t * vColor;
    if (uGrey == 1) {
        float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
        c.rgb = vec3(g);
    }
    if (c.a <= 0.002) discard;
    fragColor = c;
})";

// The normal may change length under a scaled model matrix; the fragment shader normalises it
// again. A quad spanning -0.5 to 0.5 gets uv 0 to 1 from its own positions, so meshes carry no uv
// attribute.
const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(uModel) * aNormal;
    vUv = aPos.xy + 0.5;  // billboards: the xy quad spans the picture
    gl_Position = uViewProj * w;
})";

// A face square to the main light gets 0.42 + 0.55 = 0.97 of its colour, one turned from both
// lights keeps 0.42. Nearly invisible fragments are dropped before they can write depth or blend.
const char* kMeshFs = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEye;
uniform int uUnlit;
uniform int uTextured;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 base = uColor;
    if (uTextured == 1) base *= texture(uTex, vUv);
    if (base.a <= 0.004) discard;
    if (uUnlit == 1) {
        fragColor = base;
        return;
    }
    // Lit from whichever side faces the eye, so no mesh depends on its winding.
    vec3 n = normalize(vNormal);
    if (dot(n, uEye - vWorld) < 0.0) n = -n;
    vec3 light = normalize(vec3(-0.35, 0.85, -0.4));
    float diffuse = max(dot(n, light), 0.0);
    float fill = max(dot(n, normalize(vec3(0.5, 0.3, 0.6))), 0.0) * 0.25;
    vec3 c = base.rgb * (0.42 + 0.55 * diffuse + fill);
    fragColor = vec4(c, base.a);
})";

GLuint Compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    // GLSL wants the version line ahead of any other code, so it is passed as the first of two
    // strings that GL joins.
    const char* parts[2] = {kGlslHeader, src};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("GL shader compile failed: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const char* vs, const char* fs) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    if (!v || !f) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // The shaders stay alive while attached to the program; deleting them here lets GL free them
    // together with it.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error(std::string("GL program link failed: ") + log);
        return 0;
    }
    return p;
}

}  // namespace

GlRenderer::GlRenderer() = default;

// Needs the GL context to be current still. The glDelete calls ignore the name 0, so the arrays of
// names below need no test of their own.
GlRenderer::~GlRenderer() {
    for (auto& [k, t] : textures) glDeleteTextures(1, &t.id);
    for (auto& [k, a] : atlases) glDeleteTextures(1, &a.id);
    for (auto& [k, m] : meshes) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteVertexArrays(1, &m.vao);
    }
    if (white.id) glDeleteTextures(1, &white.id);
    if (sampleQuery) glDeleteQueries(1, &sampleQuery);
    GLuint buffers[] = {quadVbo, textVbo, textIbo};
    glDeleteBuffers(3, buffers);
    GLuint arrays[] = {quadVao, textVao};
    glDeleteVertexArrays(2, arrays);
    if (repeatSampler) glDeleteSamplers(1, &repeatSampler);
    DeleteTarget();
    if (spriteProgram) glDeleteProgram(spriteProgram);
    if (meshProgram) glDeleteProgram(meshProgram);
}

bool GlRenderer::Init() {
    spriteProgram = Link(kSpriteVs, kSpriteFs);
    meshProgram = Link(kMeshVs, kMeshFs);
    if (!spriteProgram || !meshProgram) return false;
    auto sprite = [this](const char* name) { return glGetUniformLocation(spriteProgram, name); };
    // Locations are filled in by position, so this order must match the fields of su; mu below
    // follows the same rule.
    su = {sprite("uScreen"),     sprite("uTex"),        sprite("uCoverage"),   sprite("uGrey"),
          sprite("uFillMethod"), sprite("uFillAmount"), sprite("uFillOrigin"), sprite("uClockwise")};
    auto mesh = [this](const char* name) { return glGetUniformLocation(meshProgram, name); };
    mu = {mesh("uModel"), mesh("uViewProj"), mesh("uColor"), mesh("uEye"),
          mesh("uUnlit"), mesh("uTextured"), mesh("uTex")};

    // Describes ten floats a vertex: position at 0, uv at 2, colour at 4, local at 8.
    // glVertexAttribPointer records the buffer bound at the time, so the vertex array and its
    // buffer must be bound before this is called.
    auto spriteLayout = [] {
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), (void*)0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), (void*)(2 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), (void*)(4 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), (void*)(8 * sizeof(float)));
    };
    glGenVertexArrays(1, &quadVao);
    glGenBuffers(1, &quadVbo);
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(SpriteVertex) * 6, nullptr, GL_DYNAMIC_DRAW);
    spriteLayout();

    glGenVertexArrays(1, &textVao);
    glGenBuffers(1, &textVbo);
    glGenBuffers(1, &textIbo);
    glBindVertexArray(textVao);
    glBindBuffer(GL_ARRAY_BUFFER, textVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, textIbo);
    spriteLayout();
    glBindVertexArray(0);

    // Scrolling strips move their uv past 1: those quads sample through this
    // sampler; every other quad keeps the texture's clamped edges.
    glGenSamplers(1, &repeatSampler);
    glSamplerParameteri(repeatSampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(repeatSampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // A bound sampler replaces the texture's own filters as well as its wrapping, so the filters
    // that pictures use are repeated here.
    glSamplerParameteri(repeatSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(repeatSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    // One opaque white pixel lets untextured quads use the same shader: white times the vertex
    // colour is that colour. It also stands in for pictures that fail to load.
    uint32_t px = 0xFFFFFFFFu;
    glGenTextures(1, &white.id);
    glBindTexture(GL_TEXTURE_2D, white.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    white.width = white.height = 1;
    ready = true;
    return true;
}

// [SECTION] the frame target

void GlRenderer::DeleteTarget() {
    // GL goes back to the window's framebuffer when the bound one is deleted, and zeroing the
    // names and sizes makes EnsureTarget build anew.
    if (fbo) glDeleteFramebuffers(1, &fbo);
    GLuint rbs[] = {colorRb, depthRb};
    glDeleteRenderbuffers(2, rbs);
    fbo = colorRb = depthRb = 0;
    targetWidth = targetHeight = 0;
}

// True means that fbo exists at w by h and is bound. The early return binds nothing and counts on
// EndFrame having left fbo bound.
bool GlRenderer::EnsureTarget(int w, int h) {
    if (fbo && w == targetWidth && h == targetHeight) return true;
    DeleteTarget();
    // An empty output gets no target; the old one is gone by now, so BeginFrame falls back to the
    // window.
    if (w <= 0 || h <= 0) return false;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &colorRb);
    glGenRenderbuffers(1, &depthRb);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("GL frame target incomplete; drawing straight to the window");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        DeleteTarget();
        return false;
    }
    targetWidth = w;
    targetHeight = h;
    return true;
}

// [SECTION] resources

const GlRenderer::Texture& GlRenderer::TextureFor(const std::string& path) {
    if (path.empty()) return white;
    auto it = textures.find(path);
    // An id of 0 marks a picture that failed before: it stays in the map, so the file is not
    // searched, logged or counted again.
    if (it != textures.end()) return it->second.id ? it->second : white;
    Texture t;
    std::string file = engine::Resources::FindFile(path, {"png", "jpg"});
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = file.empty() ? nullptr : stbi_load(file.c_str(), &w, &h, &n, 4);
    if (!pixels) {
        Log::Error("picture not found or unreadable: " + path);
        ++missingPictures;
    } else {
        // Pictures are stored top row first; the draw list's v runs upwards.
        std::vector<unsigned char> flipped(static_cast<size_t>(w) * h * 4);
        for (int row = 0; row < h; ++row)
            std::copy(pixels + static_cast<size_t>(h - 1 - row) * w * 4,
                      pixels + static_cast<size_t>(h - row) * w * 4,
                      flipped.begin() + static_cast<ptrdiff_t>(row) * w * 4);
        stbi_image_free(pixels);
        glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        t.width = w;
        t.height = h;
    }
    auto& stored = textures[path] = t;
    return stored.id ? stored : white;
}

// Builds a mesh once per id and keeps it. An id that yields no data is cached with count 0, which
// DrawMesh skips.
const GlRenderer::Mesh& GlRenderer::MeshFor(const std::string& id) {
    auto it = meshes.find(id);
    if (it != meshes.end()) return it->second;
    std::vector<float> data = PrimitiveMeshes::Build(id);
    Mesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), (void*)0);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), (void*)(3 * sizeof(float)));
    glBindVertexArray(0);
    m.count = static_cast<GLsizei>(data.size() / 6);
    return meshes[id] = m;
}

void GlRenderer::UploadAtlases(const engine::DrawList& list) {
    for (const auto& page : list.atlases) {
        Atlas& a = atlases[page.id];
        if (a.id && a.version == page.version && a.width == page.width && a.height == page.height) continue;
        if (!page.pixels || page.width <= 0 || page.height <= 0) continue;
        if (!a.id) glGenTextures(1, &a.id);
        glBindTexture(GL_TEXTURE_2D, a.id);
        // GL expects rows padded to 4 bytes unless told otherwise: a page 101 pixels wide at one
        // byte each would be read at 104 bytes a row and come out slanted. RGBA rows are multiples
        // of 4 anyway, so the setting can stay for the pictures.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, page.width, page.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     page.pixels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        a.version = page.version;
        a.width = page.width;
        a.height = page.height;
    }
}

// [SECTION] drawing

void GlRenderer::SetOutputSize(int width, int height) {
    outputWidth = std::max(0, width);
    outputHeight = std::max(0, height);
}

// Starts a frame and must come before Submit, which uses its scale and target. A frame 1080 wide
// on an output 540 wide gives scaleX = 0.5.
void GlRenderer::BeginFrame(const engine::FrameInfo& f) {
    frame = f;
    drawCalls = 0;
    // -2 is no camera index and differs from -1 too, so the first command for either sets up its
    // state even when the last frame ended on the same camera.
    currentCamera = -2;
    // The draw list is laid out in the frame's pixels; the picture is drawn at
    // the output's, every viewport and scissor scaled (the sprite shader maps
    // frame pixels to clip space, which needs no scaling).
    const int outW = outputWidth > 0 ? outputWidth : f.width;
    const int outH = outputHeight > 0 ? outputHeight : f.height;
    scaleX = f.width > 0 ? static_cast<float>(outW) / static_cast<float>(f.width) : 1.0f;
    scaleY = f.height > 0 ? static_cast<float>(outH) / static_cast<float>(f.height) : 1.0f;
    // The frame is drawn off screen and copied to the window at the end, so
    // the last finished frame can still be read back at any time (the
    // screenshot key reads it in the middle of the next frame).
    if (!EnsureTarget(outW, outH)) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, outW, outH);
#ifndef __EMSCRIPTEN__  // OpenGL ES 3.0 only tells whether any sample passed, not how many
    if (countSamples) {
        if (!sampleQuery) glGenQueries(1, &sampleQuery);
        glBeginQuery(GL_SAMPLES_PASSED, sampleQuery);
        sampleQueryOpen = true;
    }
#endif
    // glClear obeys both the scissor and the depth mask, so settings left from earlier drawing
    // could keep part of the target from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.11f, 0.13f, 0.18f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Sets the state that a camera's items share, and returns early when that camera is current
// already. An index outside the list means the screen itself: the whole frame, no depth test,
// later items over earlier ones.
void GlRenderer::UseCamera(const engine::DrawList& list, int camera) {
    if (camera == currentCamera) return;
    currentCamera = camera;
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (camera < 0 || camera >= static_cast<int>(list.cameras.size())) {
        SetViewport(0, 0, static_cast<float>(frame.width), static_cast<float>(frame.height));
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: a 0.5 quad over alpha 1
        // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75 and a
        // see-through screenshot.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        return;
    }
    const auto& cam = list.cameras[static_cast<size_t>(camera)];
    SetViewport(cam.viewport.x, cam.viewport.y, cam.viewport.width, cam.viewport.height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlRenderer::SetClip(bool clipped, const engine::Rect& clip) {
    if (!clipped) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    SetScissor(clip.x, clip.y, std::max(0.0f, clip.width), std::max(0.0f, clip.height));
}

GlRenderer::PixelBox GlRenderer::ToOutput(float x, float y, float w, float h) const {
    // Edges are scaled, so boxes that meet in the frame still meet in the output.
    const float x0 = std::floor(x * scaleX + 0.001f), y0 = std::floor(y * scaleY + 0.001f);
    // At scale 0.5 a box from 101 to 201 covers output pixels 50 to 101, and its neighbour from
    // 201 starts at 100: they overlap by a pixel rather than leave a gap. The 0.001 keeps rounding
    // noise such as 49.9999 from moving an edge by a whole pixel.
    const float x1 = std::ceil((x + w) * scaleX - 0.001f), y1 = std::ceil((y + h) * scaleY - 0.001f);
    return {static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLsizei>(std::max(0.0f, x1 - x0)),
            static_cast<GLsizei>(std::max(0.0f, y1 - y0))};
}

void GlRenderer::SetViewport(float x, float y, float w, float h) {
    PixelBox b = ToOutput(x, y, w, h);
    glViewport(b.x, b.y, b.width, b.height);
}

void GlRenderer::SetScissor(float x, float y, float w, float h) {
    PixelBox b = ToOutput(x, y, w, h);
    glScissor(b.x, b.y, b.width, b.height);
}

// The screen size given is the frame's, not the output's, because corners arrive in frame pixels.
// The fill uniforms are left to the caller.
void GlRenderer::UseSpriteProgram(bool coverage, bool grey) {
    glUseProgram(spriteProgram);
    glUniform2f(su.screen, static_cast<float>(frame.width), static_cast<float>(frame.height));
    glUniform1i(su.coverage, coverage ? 1 : 0);
    glUniform1i(su.grey, grey ? 1 : 0);
    glUniform1i(su.tex, 0);
}

void GlRenderer::DrawSprite(const engine::SpriteQuad& q) {
    GLuint tex;
    bool coverage = false;
    if (q.atlasId >= 0) {
        auto it = atlases.find(q.atlasId);
        if (it == atlases.end()) return;
        tex = it->second.id;
        coverage = true;
    } else {
        tex = TextureFor(q.texture).id;
    }
    // Faded-out widgets still sit in the list; on a software rasteriser a
    // full-screen invisible backdrop costs as much as a visible one.
    if (q.color.a <= 0.002f || q.fillAmount <= 0) return;
    const float u0 = q.uv.x, v0 = q.uv.y, u1 = q.uv.x + q.uv.width, v1 = q.uv.y + q.uv.height;
    // q.corners must run in this same order: bottom left, top left, top right, bottom right. idx
    // then cuts the quad into two triangles along the diagonal from 0 to 2.
    const engine::Vector2 uvs[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    const engine::Vector2 local[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    SpriteVertex v[6];
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) {
        int k = idx[i];
        v[i] = {q.corners[k].x, q.corners[k].y, uvs[k].x,  uvs[k].y,   q.color.r,
                q.color.g,      q.color.b,      q.color.a, local[k].x, local[k].y};
    }
    UseSpriteProgram(coverage, q.grey);
    glUniform1i(su.fillMethod, static_cast<int>(q.fillMethod));
    glUniform1f(su.fillAmount, q.fillAmount);
    glUniform1i(su.fillOrigin, q.fillOrigin);
    glUniform1i(su.clockwise, q.fillClockwise ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    // Glyph quads keep the page's clamped edges whatever their uv, since repeating would bring in
    // glyphs from the far side.
    const bool repeat = !coverage && UvLeavesUnitSquare(q.uv);
    if (repeat) glBindSampler(0, repeatSampler);
    SetClip(q.clipped, q.clip);
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof v, v);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    // The sampler would override the next texture on unit 0 as well, so it is taken off at once.
    if (repeat) glBindSampler(0, 0);
    ++drawCalls;
}

bool GlRenderer::UvLeavesUnitSquare(const engine::Rect& uv) {
    // A hair of slack: layout arithmetic leaves 1.0000001 on plain quads.
    const float e = 1e-4f;
    // Mirrored quads have a negative width: uv.x = 1 with width -1 spans 0 to 1 and stays inside,
    // while uv.x = 0.3 with width 1 reaches 1.3 and needs repeating.
    const float x0 = std::min(uv.x, uv.x + uv.width), x1 = std::max(uv.x, uv.x + uv.width);
    const float y0 = std::min(uv.y, uv.y + uv.height), y1 = std::max(uv.y, uv.y + uv.height);
    return x0 < -e || y0 < -e || x1 > 1 + e || y1 > 1 + e;
}

void GlRenderer::DrawText(const engine::TextRun& run) {
    if (run.vertices.empty() || run.indices.empty()) return;
    auto it = atlases.find(run.atlasId);
    if (it == atlases.end()) return;
    textScratch.clear();
    textScratch.reserve(run.vertices.size());
    for (const auto& dv : run.vertices)
        textScratch.push_back({dv.position.x, dv.position.y, dv.uv.x, dv.uv.y, dv.color.r, dv.color.g,
                               dv.color.b, dv.color.a, 0.5f, 0.5f});
    UseSpriteProgram(true, run.grey);
    // Uniforms persist in the program, so a half-filled sprite drawn before would otherwise cut
    // the text; at 1 the shader skips the fill test.
    glUniform1f(su.fillAmount, 1.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, it->second.id);
    SetClip(run.clipped, run.clip);
    glBindVertexArray(textVao);
    glBindBuffer(GL_ARRAY_BUFFER, textVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(textScratch.size() * sizeof(SpriteVertex)),
                 textScratch.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, textIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(run.indices.size() * sizeof(uint32_t)),
                 run.indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indices.size()), GL_UNSIGNED_INT, nullptr);
    ++drawCalls;
}

void GlRenderer::BeginMeshPass(const engine::CameraBlock& cam) {
    engine::Matrix4x4 viewProj = cam.projection * cam.view;
    // The view matrix takes world to camera, so its inverse moves the camera's origin to the eye's
    // place in the world, which the shader needs for turning normals.
    engine::Vector3 eye = cam.view.Inverse().MultiplyPoint({0, 0, 0});
    glUseProgram(meshProgram);
    glUniformMatrix4fv(mu.viewProj, 1, GL_FALSE, viewProj.m);
    glUniform3f(mu.eye, eye.x, eye.y, eye.z);
    glUniform1i(mu.tex, 0);
}

void GlRenderer::DrawMesh(const engine::MeshItem& m) {
    const Mesh& mesh = MeshFor(m.meshId);
    if (mesh.count == 0) return;
    glUseProgram(meshProgram);  // sprites in a camera pass switch it away
    glUniformMatrix4fv(mu.model, 1, GL_FALSE, m.model.m);
    glUniform4f(mu.color, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform1i(mu.unlit, m.unlit ? 1 : 0);
    const bool textured = !m.texture.empty();
    glUniform1i(mu.textured, textured ? 1 : 0);
    if (textured) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureFor(m.texture).id);
    }
    glBindVertexArray(mesh.vao);
    glDrawArrays(GL_TRIANGLES, 0, mesh.count);
    ++drawCalls;
}

// Draws the waiting meshes with the matrices and viewport now in force, so it must run before the
// next camera is set up.
void GlRenderer::FlushTranslucent(const engine::DrawList& list) {
    if (translucent.empty()) return;
    // See-through meshes (markers, skid marks, particles) go after the solid
    // ones of their camera, in the order given, without writing depth so
    // they never cut holes into each other.
    glDepthMask(GL_FALSE);
    for (uint32_t index : translucent) DrawMesh(list.meshes[index]);
    // Solid meshes drawn later need depth writes again, and so does a glClear of the depth buffer.
    glDepthMask(GL_TRUE);
    translucent.clear();
}

// Plays the list back in command order, except that see-through meshes wait until their camera's
// run of commands ends.
void GlRenderer::Submit(const engine::DrawList& list) {
    if (!ready) return;
    UploadAtlases(list);
    // Every camera clears its viewport first, in depth order, drawn items or not.
    for (const auto& cam : list.cameras) {
        // glClear ignores the viewport, so the scissor is what confines the clear to this camera's
        // rectangle.
        glEnable(GL_SCISSOR_TEST);
        SetScissor(cam.viewport.x, cam.viewport.y, cam.viewport.width, cam.viewport.height);
        if (cam.clearColor) {
            glClearColor(cam.background.r, cam.background.g, cam.background.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else {
            // The picture beneath stays, but depth left by an earlier camera would hide this one's
            // meshes.
            glClear(GL_DEPTH_BUFFER_BIT);
        }
    }
    glDisable(GL_SCISSOR_TEST);
    translucent.clear();
    for (const auto& cmd : list.order) {
        if (cmd.camera != currentCamera) {
            FlushTranslucent(list);
            UseCamera(list, cmd.camera);
            if (cmd.camera >= 0 && cmd.camera < static_cast<int>(list.cameras.size()))
                BeginMeshPass(list.cameras[static_cast<size_t>(cmd.camera)]);
        }
        switch (cmd.kind) {
            case engine::DrawKind::Sprite:
                if (cmd.index < list.sprites.size()) DrawSprite(list.sprites[cmd.index]);
                break;
            case engine::DrawKind::Text:
                if (cmd.index < list.texts.size()) DrawText(list.texts[cmd.index]);
                break;
            case engine::DrawKind::Mesh:
                // Meshes need a camera's matrices, so one sent straight to the screen is dropped.
                if (cmd.index >= list.meshes.size() || cmd.camera < 0) break;
                // A picture can have see-through parts even at full colour alpha, so textured
                // meshes wait with the translucent ones; 0.999 lets an alpha just under 1 from
                // rounding pass as solid.
                if (list.meshes[cmd.index].color.a < 0.999f || !list.meshes[cmd.index].texture.empty()) {
                    translucent.push_back(cmd.index);
                } else {
                    DrawMesh(list.meshes[cmd.index]);
                }
                break;
        }
    }
    FlushTranslucent(list);
    glBindVertexArray(0);
    // EndFrame's blit is cut by the scissor too, so the test must be off when the frame ends.
    glDisable(GL_SCISSOR_TEST);
}

// Copies the finished picture to the window's back buffer, so it must run before the buffers are
// swapped.
void GlRenderer::EndFrame() {
#ifndef __EMSCRIPTEN__
    if (sampleQueryOpen) {
        glEndQuery(GL_SAMPLES_PASSED);
        sampleQueryOpen = false;
        GLuint64 n = 0;
        glGetQueryObjectui64v(sampleQuery, GL_QUERY_RESULT, &n);
        samplesDrawn = static_cast<long long>(n);
    }
#endif
    if (!fbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, targetWidth, targetHeight, 0, 0, targetWidth, targetHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    // Puts back the binding that EnsureTarget's early return relies on in the next frame.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
}

// Reads the last drawn picture as RGBA, bottom row first. rgba keeps the requested size even where
// the target is smaller.
bool GlRenderer::ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return false;
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    // Old errors are drained first, so the check at the end speaks for this read alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (fbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
    } else {
        glReadBuffer(GL_BACK);
    }
    // Pixels outside the target (a frame-sized read of a smaller output) stay black.
    const int readW = fbo ? std::min(width, targetWidth - x) : width;
    const int readH = fbo ? std::min(height, targetHeight - y) : height;
    if (readW > 0 && readH > 0) {
        // Rows keep the spacing of the request: with width 100 and 80 readable, a row writes 80
        // pixels and skips 20, so the next one starts at pixel 100.
        glPixelStorei(GL_PACK_ROW_LENGTH, width);
        glReadPixels(x, y, readW, readH, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    }
    return glGetError() == GL_NO_ERROR;
}
