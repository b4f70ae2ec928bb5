#pragma once
// A development frame-rate display: the rate is measured over
// fpsMeasuringDelta seconds and shown as "FPS: " + the rate to one decimal
// ("FPS: 59.9", one line), drawn straight on the screen in fixed pixels,
// whatever the canvases' scaling: font size 40, orange, in the 200 x 200
// rectangle whose top-left corner is at
// x = screen width / 2 - 40, y = 200 from the top. It draws on an overlay of
// its own (a root canvas at one pixel a unit, over every other canvas), which
// shows while the component is enabled.

#include <string>

#include "engine/canvas/Text.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class fps_61 : public engine::Behaviour {
public:
    float fpsMeasuringDelta = 2;
    float timePassed = 0;
    int m_FrameCount = 0;
    float m_FPS = 0;

    std::string DisplayText() const;
    // The label on the overlay (none before the first frame).
    engine::Text* Label() const { return label.Get(); }

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

    // Where and how the text is drawn, in screen pixels.
    static constexpr float kFontSize = 40;
    static constexpr float kWidth = 200, kHeight = 200, kY = 200, kLeftOfCentre = 40;
    static constexpr int kSortingOrder = 32000;  // over every screen

private:
    void Show();
    void Place();

    engine::Ref<engine::GameObject> overlay;
    engine::Ref<engine::Text> label;
};
