// The settings pop-up: pause while open, the three switches and their
// persistence, the legal and contact links.

#include "LaunchFixture.h"
#include "engine/sound/AudioModule.h"
#include "engine/sound/NullAudioBackend.h"
#include "screens/UISet_61.h"

namespace screens_test {
namespace {

// Works on a returning player's session: the pop-up is opened through the gear, a button is
// tapped, and the frames that follow give the animations time before the result is checked.
// Results are read from the global game state, the record, the looks of the switches, the track
// log and, after Quit(), the stored preferences. A pointer to the pop-up must not outlive its
// session, so it is fetched again after a relaunch.
class SettingsTest : public LaunchTest {
protected:
    UISet_61* Settings() { return Screen<UISet_61>(EUITYPE::UISet_61); }
    // Opens the pop-up from the gear the player sees and waits out its opening.
    void OpenSettings() {
        // With the reward features on, the gear sits in the top bar; otherwise that bar is not
        // shown and the HUD's own gear is used.
        if (Shown(EUITYPE::UIGameTop_61))
            Tap(EUITYPE::UIGameTop_61, "Top/btnSet");
        else
            Tap(EUITYPE::MainGamePanel, "UpNode/btn_Set");
        Run(2.2f);
        ASSERT_NE(Settings(), nullptr);
    }
    void TapSetting(const std::string& path) {
        Tap(EUITYPE::UISet_61, path);
        // The handler runs after the button's press animation, so a check made right after the tap
        // would come too early.
        Run(0.3f);
    }
    // true: the "on" look shows; false: the "off" look; the two never together.
    static bool LooksOn(engine::Transform* btn) {
        const bool on = btn->GetChild(0)->gameObject->activeSelf();
        // A failed comparison does not stop the helper; the first child's state is returned either
        // way.
        EXPECT_NE(on, btn->GetChild(1)->gameObject->activeSelf());
        return on;
    }
};

// Opened from the top bar's gear with the reward features on, from the HUD's without.
TEST_F(SettingsTest, PausesTheGameWhileOpen) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "top bar" : "HUD");
        rewards = on;
        LaunchReturningPlayer();
        // Drifting is set to show that closing ends in Start and does not bring back the state
        // from before the pause.
        MainManager::GameState = GameState::Drifting;
        OpenSettings();
        EXPECT_EQ(MainManager::GameState, GameState::Pause);
        TapSetting("Panel/btnClose");
        EXPECT_EQ(MainManager::GameState, GameState::Pause) << "paused until the closing animation ends";
        Run(0.5f);
        EXPECT_EQ(Settings(), nullptr);
        EXPECT_EQ(MainManager::GameState, GameState::Start);
        Quit();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
}

TEST_F(SettingsTest, SwitchesFlipTheirFlagsAndPersist) {
    LaunchReturningPlayer();
    OpenSettings();
    UISet_61* set = Settings();
    for (engine::Transform* b : {set->soundBtn.Get(), set->musicBtn.Get(), set->zdBtn.Get()})
        EXPECT_TRUE(LooksOn(b));

    TapSetting("Panel/Switches/Sound/btnSound");
    EXPECT_FALSE(Record().SoundEnabled);
    EXPECT_FALSE(LooksOn(set->soundBtn.Get()));
    // Later presses stay silent.
    auto& sounds = *engine::AudioModule::Ensure().Null();
    // Counted only after the sound is off, so a click from the press that switched it off does not
    // matter.
    const int clicks = sounds.PlayCount("button");
    TapSetting("Panel/Switches/Music/btnMusick");
    TapSetting("Panel/Switches/Vibration/btnZD");
    EXPECT_EQ(sounds.PlayCount("button"), clicks);
    EXPECT_FALSE(Record().MusicEnabled);
    EXPECT_FALSE(Record().TapEnabled);
    EXPECT_FALSE(LooksOn(set->musicBtn.Get()));
    EXPECT_FALSE(LooksOn(set->zdBtn.Get()));

    // Vibration back on, then off for good.
    TapSetting("Panel/Switches/Vibration/btnZD");
    EXPECT_TRUE(Record().TapEnabled);
    EXPECT_TRUE(LooksOn(set->zdBtn.Get()));
    TapSetting("Panel/Switches/Vibration/btnZD");
    Quit();

    nlohmann::json stored = StoredRecord();
    EXPECT_EQ(stored.value("SoundEnabled", true), false);
    EXPECT_EQ(stored.value("MusicEnabled", true), false);
    EXPECT_EQ(stored.value("TapEnabled", true), false);

    Launch();
    RunToEntry();
    EXPECT_FALSE(Record().SoundEnabled);
    OpenSettings();
    set = Settings();
    for (engine::Transform* b : {set->soundBtn.Get(), set->musicBtn.Get(), set->zdBtn.Get()})
        EXPECT_FALSE(LooksOn(b));
}

TEST_F(SettingsTest, LinksOpenTheHostPages) {
    LaunchReturningPlayer();
    OpenSettings();
    // The log may already hold jumps, so only entries added after this count are compared: with
    // none before, the three new ones are items 0 to 2.
    const size_t before = Jumps().size();
    for (const char* b : {"Panel/btnPrivacy", "Panel/btnTerm", "Panel/btnContact"}) TapSetting(b);
    std::vector<std::string> jumps = Jumps();
    ASSERT_EQ(jumps.size(), before + 3);
    EXPECT_EQ(std::vector<std::string>(jumps.begin() + static_cast<long>(before), jumps.end()),
              (std::vector<std::string>{"PrivacyCenter", "TermsUseCenter", "Email"}));
    for (const char* line : {"btnPrivacy", "btnTerm", "btnContact"}) EXPECT_TRUE(log.Has(line)) << line;
}

}  // namespace
}  // namespace screens_test
