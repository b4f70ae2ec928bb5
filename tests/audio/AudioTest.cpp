/*
 * Exercises two sound services over the game's real content, with a null backend that records what
 * was played instead of sounding it. AudioManage_61 is built on a scene object and follows the
 * switches in the game record; AudioMgr is a singleton that also keeps its own stored switches and
 * listens to the event bus. Tests make a call, usually run a frame, then read play counts, player
 * state, the log or the recorded vibrations. The record, preferences, bus and singleton are
 * global, so the fixture puts them back to a known state for each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/App_61.h"
#include "audio/AudioConstant.h"
#include "audio/AudioManage_61.h"
#include "audio/AudioMgr.h"
#include "audio/MusicEnum.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/host/Vibrator.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sound/AudioClip.h"
#include "engine/sound/AudioModule.h"
#include "events/EventMgr.h"

using engine::NullAudioBackend;

namespace {

class AudioTest : public ::testing::Test {
protected:
    engine::Engine e;
    engine::LogCapture log;

    void SetUp() override {
        engine::Paths::SetContentRoot(SLOTDRIFT_SOURCE_DIR "/content");
        engine::AudioClip::ClearCache();
        engine::AudioModule::Ensure();
        engine::PlayerPrefs::DeleteAll();
        engine::RecordingVibrator::Default().Clear();
        EventMgr::ResetForTests();
        AudioMgr::ResetForNewEngine();
        // A fresh record gives each test default switches; Record() dereferences it, so it must
        // exist before any test body runs.
        App_61::gameData = std::make_shared<GameData>();
        root = engine::GameObject::Create("SceneRoot");
    }
    void TearDown() override {
        // The scene goes first, so components are destroyed while the bus and the game record they
        // may use are still there.
        e.ClearScene();
        AudioMgr::ResetForNewEngine();
        EventMgr::ResetForTests();
        App_61::Reset();
    }
    // Dereferences the null backend directly, so it works only while the audio module runs on that
    // backend.
    NullAudioBackend& Sounds() { return *engine::AudioModule::Ensure().Null(); }
    void Frame() { e.Tick(1 / 60.f); }
    GameData& Record() { return *App_61::gameData; }

    engine::GameObject* root = nullptr;
};

// MusicEnum names are looked up under Audio/ and AudioConstant names under AudioClip/, so a name
// with no clip in its own folder fails here.
TEST_F(AudioTest, EverySoundNameHasAClip) {
    for (const char* n : MusicEnum::All) EXPECT_TRUE(engine::AudioClip::Load(std::string("Audio/") + n)) << n;
    for (const char* n : MusicEnum::ChestOpen)
        EXPECT_TRUE(engine::AudioClip::Load(std::string("Audio/") + n)) << n;
    for (const char* n : AudioConstant::All)
        EXPECT_TRUE(engine::AudioClip::Load(std::string("AudioClip/") + n)) << n;
}

TEST_F(AudioTest, EffectsObeyTheRecordAndSkipMissingSoundsSilently) {
    AudioManage_61 audio(root);
    audio.PlayEffect(MusicEnum::button);
    audio.PlayEffect(MusicEnum::button);  // one-shots overlap
    // The switch is off only around the win call, which shows it is read when the effect is
    // requested.
    Record().SoundEnabled = false;
    audio.PlayEffect(MusicEnum::win);
    Record().SoundEnabled = true;
    audio.PlayEffect("no_such_sound");
    Frame();
    EXPECT_EQ(Sounds().PlayCount("button"), 2);
    EXPECT_EQ(Sounds().PlayCount("win"), 0);
    // A missing effect leaves no log line, unlike a missing jingle, which PlayBGM reports.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
}

TEST_F(AudioTest, JingleSwitchingAndTheIgnoredGameJingle) {
    AudioManage_61 audio(root);
    audio.PlayBGM(MusicEnum::kaic);
    audio.PlayBGM(MusicEnum::bgmGame);  // ignored: kaic keeps playing
    Frame();
    EXPECT_TRUE(Sounds().IsSounding("kaic"));
    EXPECT_EQ(Sounds().PlayCount("bgmGame"), 0);

    // The first switch turns the record off and stops the jingle at once, with no frame in
    // between; the second starts it anew, so its count goes from 1 to 2.
    audio.SwitchBgm();
    EXPECT_FALSE(Record().MusicEnabled);
    EXPECT_FALSE(Sounds().IsSounding("kaic"));
    audio.SwitchBgm();
    EXPECT_TRUE(Sounds().IsSounding("kaic"));
    EXPECT_EQ(Sounds().PlayCount("kaic"), 2) << "started again from the beginning";

    audio.CloseAudio("no_such_sound");  // only an existing name stops the source
    EXPECT_TRUE(Sounds().IsSounding("kaic"));
    audio.CloseAudio(MusicEnum::fail);  // any existing name stops whatever plays
    EXPECT_FALSE(Sounds().IsSounding("kaic"));
    // Once closed, the music switch in the settings leaves the jingle closed.
    audio.SwitchBgm();
    audio.SwitchBgm();
    EXPECT_TRUE(Record().MusicEnabled);
    EXPECT_FALSE(Sounds().IsSounding("kaic"));
    EXPECT_EQ(Sounds().PlayCount("kaic"), 2);

    audio.PlayBGM("nope");
    EXPECT_TRUE(log.Has("未找到音频nope"));
    // With music off the clip is set but not started.
    Record().MusicEnabled = false;
    audio.PlayBGM(MusicEnum::kaic);
    EXPECT_FALSE(Sounds().IsSounding("kaic"));
    // The chosen clip is kept on the source even though nothing sounds.
    EXPECT_EQ(audio.audiosource->clip->name, "kaic");
}

TEST_F(AudioTest, TapSwitchBuzzesOnlyWhenTurnedOn) {
    AudioManage_61 audio(root);
    auto& vib = engine::RecordingVibrator::Default();
    Record().TapEnabled = false;
    // This call turns the tap on and gives one 20 ms buzz; the next turns it off silently, so the
    // count stays at 1.
    audio.SwitchTap();
    ASSERT_EQ(vib.Calls().size(), 1u);
    EXPECT_EQ(vib.Calls()[0].kind, engine::VibrationCall::Kind::Duration);
    EXPECT_EQ(vib.Calls()[0].milliseconds, 20);
    audio.SwitchTap();
    EXPECT_FALSE(Record().TapEnabled);
    EXPECT_EQ(vib.Calls().size(), 1u);
    audio.SwitchEffect();
    EXPECT_FALSE(Record().SoundEnabled);
}

TEST_F(AudioTest, GameplaySoundsNeedBothSwitches) {
    AudioMgr* mgr = AudioMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    mgr->PlaySound(AudioConstant::ZhiXiang, true, 1, false);
    mgr->PlaySound(AudioConstant::ZhiXiang, true, 1, false);
    // With false as the second argument, the clip and the 0.5 volume end up on SoundPlayer itself,
    // as the checks below read back.
    mgr->PlaySound(AudioConstant::Drift, false, 0.5f, false);
    Frame();
    EXPECT_EQ(Sounds().PlayCount("zhixiang"), 2);
    EXPECT_EQ(Sounds().PlayCount("Drift"), 1);
    EXPECT_EQ(mgr->SoundPlayer->clip->name, "Drift");
    EXPECT_FLOAT_EQ(mgr->SoundPlayer->volume(), 0.5f);

    Record().SoundEnabled = false;  // the record wins over the service's own switch
    mgr->PlaySound(AudioConstant::CarGoal, false, 1, false);
    // Back on before the next call, so that the missing clip, and not the switch, is what stops
    // that sound.
    Record().SoundEnabled = true;
    mgr->PlaySound("missing", false, 1, false);
    EXPECT_EQ(Sounds().PlayCount("car_goal"), 0);
    EXPECT_TRUE(log.Has("没有此音频：missing"));

    mgr->PlayButtonSound();
    EXPECT_EQ(Sounds().PlayCount("butten"), 1);
}

TEST_F(AudioTest, StoredSwitchesAndBusEvents) {
    // Stored switches are inverted: 1 means off and 0 means on. The value is written before the
    // first Instance() call so that the new service picks it up; music has no stored value and
    // comes up on.
    engine::PlayerPrefs::SetInt("isSoundEnabled", 1);
    AudioMgr* mgr = AudioMgr::Instance();
    EXPECT_FALSE(mgr->IsSoundEnabled());
    EXPECT_TRUE(mgr->SoundPlayer->mute());
    EXPECT_TRUE(mgr->IsMusicEnabled());
    EXPECT_FALSE(mgr->BgmPlayer->mute());

    // Music turned on with no clip yet starts the default music.
    EventMgr::SetData("MUSIC", EventValue(true));
    // The handler takes its value from the data stored under the event's name, so SetData has to
    // come before EmitEvent.
    EventMgr::EmitEvent("MUSIC");
    Frame();
    EXPECT_TRUE(Sounds().IsSounding("bgm"));
    // The -1 default tells a stored 0, meaning on, from a key that was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isMusicEnabled", -1), 0);

    EventMgr::SetData("MUSIC", EventValue(false));
    EventMgr::EmitEvent("MUSIC");
    EXPECT_TRUE(mgr->BgmPlayer->mute());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isMusicEnabled", -1), 1);

    EventMgr::SetData("SOUND", EventValue(true));
    EventMgr::EmitEvent("SOUND");
    // Turning sound on lifts the mute that came from the stored 1, and the key is rewritten as 0.
    EXPECT_FALSE(mgr->SoundPlayer->mute());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isSoundEnabled", -1), 0);

    EventMgr::SetData("VIBRATE", EventValue(false));
    EventMgr::EmitEvent("VIBRATE");
    EXPECT_FALSE(mgr->IsVibrateEnabled());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isVibrateEnabled", -1), 1);

    // Destroyed, the service no longer answers the bus.
    engine::Object::Destroy(mgr->gameObject);
    // The frame lets the destruction finish. The MUSIC data is still set, so the emit below would
    // reach the dead component if its handler were still registered; the test passes by getting
    // past it.
    Frame();
    EventMgr::EmitEvent("MUSIC");
    SUCCEED();
}

}  // namespace
