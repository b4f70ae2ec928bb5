#pragma once
// A clean localization state per test: a small language table, no stored
// choice, no SDK bridge, no locale variables, no listeners.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/MyUIJson.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasComponents.h"
#include "engine/canvas/CanvasModule.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"
#include "localization/Localization.h"
#include "localization/LocalizationEvent.h"
#include "localization/LocalizationText.h"
#include "sdk/DefaultProxy.h"
#include "sdk/Mgr.h"

namespace loctest {

// A host that reports a fixed system language.
class LanguageBridge : public DefaultProxy {
public:
    explicit LanguageBridge(std::string code) : code(std::move(code)) {}
    std::string GetString(const std::string& key, const std::string& str) override {
        return key == "SysLanguageCode" ? code : DefaultProxy::GetString(key, str);
    }
    std::string code;
};

// The widgets and the label type, as the game registers them at start.
inline void LocalizationTestRegister() {
    engine::RegisterCanvasComponents();
    engine::ComponentRegistry::Register<LocalizationText>("LocalizationText");
}

class LocalizationFixture : public ::testing::Test {
protected:
    static constexpr const char* kLocaleVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override {
        for (const char* v : kLocaleVars) {
            if (const char* old = std::getenv(v)) savedEnv[v] = old;
            unsetenv(v);
        }
        MyUIJson::config = UIConfigData{};
        engine::PlayerPrefs::DeleteKey(Localization::kPrefKey);
        Localization::curLanguage = "en";
        Localization::curFont = nullptr;
        LocalizationEvent::dicEvents.clear();
        Mgr::ResetForTests();
        Mgr::platform = SdkPlatform::Desktop;
    }
    void TearDown() override {
        for (const char* v : kLocaleVars) unsetenv(v);
        for (const auto& [k, v] : savedEnv) setenv(k.c_str(), v.c_str(), 1);
        Mgr::ResetForTests();
        Mgr::platform = SdkPlatform::Desktop;
        MyUIJson::config = UIConfigData{};
        LocalizationEvent::dicEvents.clear();
        engine::PlayerPrefs::DeleteKey(Localization::kPrefKey);
    }

    // A phone whose host reports `code` as the system language.
    static void PhoneWithLanguage(const std::string& code) {
        Mgr::platform = SdkPlatform::Android;
        Mgr::Instance()._bridge = std::make_unique<LanguageBridge>(code);
    }

    // One record: every column the English text unless given.
    static language& AddRecord(const std::string& key, const std::map<std::string, std::string>& cells = {}) {
        language record;
        for (auto column : language::kColumns) *record.Column(column) = key;
        for (const auto& [column, text] : cells) *record.Column(column) = text;
        return MyUIJson::config.language.set(key, record);
    }

    // What a label draws, line by line from the top, each line's characters
    // from left to right (the spaces a line ends with left out).
    static std::vector<std::u32string> DrawnLines(engine::Text& label) {
        const engine::TextLayoutResult& r = label.Layout();
        std::vector<std::u32string> out;
        for (const engine::LaidLine& l : r.lines) {
            std::vector<std::pair<float, char32_t>> drawn;
            for (const engine::LaidGlyph& g : r.glyphs)
                if (g.charIndex >= l.first && g.charIndex < l.last) drawn.push_back({g.box.x, g.cp});
            std::stable_sort(drawn.begin(), drawn.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            std::u32string line;
            for (const auto& d : drawn) line += d.second;
            while (!line.empty() && line.back() == U' ') line.pop_back();
            out.push_back(line);
        }
        return out;
    }

    static engine::Canvas* MakeCanvas() {
        engine::GameObject* g = engine::GameObject::Create<engine::RectTransform>("Canvas");
        auto* c = g->AddComponent<engine::Canvas>();
        g->AddComponent<engine::CanvasScaler>();
        engine::CanvasModule::Ensure().UpdateCanvases();
        return c;
    }

private:
    std::map<std::string, std::string> savedEnv;
};

}  // namespace loctest
