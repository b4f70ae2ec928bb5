#pragma once
// Development screenshot key: pressing A writes the screen as <i>.png into the
// data folder (the writable one; the shipped content may be read-only) at the
// end of that frame, and logs "write a pic". Every press overwrites the same
// file, as `i` is a scene setting.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/Behaviour.h"

class CameraScreen : public engine::Behaviour {
public:
    int w = 0, h = 0;            // screen size at start
    std::vector<uint8_t> image;  // RGBA, w x h
    int i = 0;                   // file number

    std::filesystem::path PicturePath() const;
    // Reads the screen and writes the file now; false (logged) when it cannot.
    bool WritePicture();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

private:
    bool pending = false;
};
