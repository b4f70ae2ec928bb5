#pragma once
// A development frame-rate display: the rate is measured over
// fpsMeasuringDelta seconds and shown as "FPS: " + the rate, in a label on this
// object when it has one (the phone build drew it straight on the screen at
// x = width / 2 - 40, y = 200, 200 x 200, size 40, orange).

#include <string>

#include "engine/core/Behaviour.h"

class fps_61 : public engine::Behaviour {
public:
    float fpsMeasuringDelta = 2;
    float timePassed = 0;
    int m_FrameCount = 0;
    float m_FPS = 0;

    std::string DisplayText() const;

    void Start() override;
    void Update() override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

    // Where and how the text is drawn, in screen pixels.
    static constexpr float kFontSize = 40;
    static constexpr float kWidth = 200, kHeight = 200, kY = 200;

private:
    void Show();
};
