/*
 * Saves a screenshot on a key press. Update only notes the press and LateUpdate does the writing,
 * after the frame's Update calls. Start fixes the size and the buffer, so WritePicture refuses to
 * run before it.
 */
#include "ui/CameraScreen.h"

#include <stb_image_write.h>

#include <filesystem>

#include "engine/canvas/Screen.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/RenderModule.h"
#include "engine/resources/TemplateContext.h"

void CameraScreen::Start() {
    w = engine::Screen::width;
    h = engine::Screen::height;
    // Four bytes per pixel: 1280 x 720 takes 3,686,400. A negative size is clamped first, as the
    // cast would turn it into a huge number.
    image.assign(static_cast<size_t>(std::max(0, w)) * static_cast<size_t>(std::max(0, h)) * 4, 0);
}

void CameraScreen::Update() {
    if (engine::Input::GetKeyDown(engine::Key::A)) pending = true;
}

void CameraScreen::LateUpdate() {
    if (!pending) return;
    // Cleared before writing, so a failed picture is not retried each frame.
    pending = false;
    WritePicture();
}

std::filesystem::path CameraScreen::PicturePath() const {
    return engine::Paths::DataDir() / (std::to_string(i) + ".png");
}

bool CameraScreen::WritePicture() {
    if (w <= 0 || h <= 0) {
        engine::Log::Error("CameraScreen: no screen to read");
        return false;
    }
    if (!engine::RenderModule::Ensure().Renderer().ReadPixels(0, 0, w, h, image)) {
        engine::Log::Error("CameraScreen: the renderer could not read the screen");
        return false;
    }
    if (!engine::Paths::EnsureDataDir()) return false;
    std::string file = PicturePath().string();
    // The renderer's rows run bottom to top; PNG rows top to bottom.
    stbi_flip_vertically_on_write(1);
    int ok = stbi_write_png(file.c_str(), w, h, 4, image.data(), w * 4);
    // The flip is a global stb setting; left on, it would turn other pictures upside down.
    stbi_flip_vertically_on_write(0);
    if (!ok) {
        engine::Log::Error("CameraScreen: cannot write " + file);
        return false;
    }
    engine::Log::Info("write a pic");
    return true;
}

void CameraScreen::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    i = ctx.Int(fields, "i", i);
}
