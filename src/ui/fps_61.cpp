#include "ui/fps_61.h"

#include "engine/canvas/Text.h"
#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/resources/TemplateContext.h"
#include "ui/UILabel.h"

std::string fps_61::DisplayText() const {
    return "FPS: " + engine::DefaultText(m_FPS);
}

void fps_61::Start() {
    if (auto* label = GetComponent<engine::Text>()) {
        label->fontSize = static_cast<int>(kFontSize);
        label->color = engine::Color(1, 0.5f, 0, 1);
    }
    Show();
}

void fps_61::Update() {
    ++m_FrameCount;
    timePassed += engine::Time::deltaTime();
    if (timePassed > fpsMeasuringDelta) {
        m_FPS = static_cast<float>(m_FrameCount) / timePassed;
        timePassed = 0;
        m_FrameCount = 0;
        Show();
    }
}

void fps_61::Show() {
    UILabel::Set(GetComponent<engine::Text>(), DisplayText());
}

void fps_61::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    fpsMeasuringDelta = ctx.Float(fields, "fpsMeasuringDelta", fpsMeasuringDelta);
}
