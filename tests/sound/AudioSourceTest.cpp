/*
 * Checks how clips are loaded and how sources play them, against a device that makes no sound but
 * records each request. The fixture writes small wave files under a temporary content root; clips
 * go from there through the resource lookup and the cache to a source, which hands them to the
 * device as voices. Tests run frames of 0.02 s and compare what the source reports with what the
 * device holds. The last test drives the device alone, without an engine. Clips are cached per
 * path, so the cache must be emptied whenever the content root changes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/sound/AudioModule.h"
#include "engine/sound/AudioSource.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Lowest byte first, as wave files store numbers: 0x01020304 is written as 04 03 02 01, whatever
// the byte order of the machine.
void Put32(std::ofstream& o, uint32_t v) {
    for (int i = 0; i < 4; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::ofstream& o, uint16_t v) {
    o.put(static_cast<char>(v & 0xFF));
    o.put(static_cast<char>(v >> 8));
}

// A silent PCM file; `extraChunk` puts a LIST chunk between fmt and data, as
// editors write them.
void WriteWav(const fs::path& file, int rate, int channels, float seconds, bool extraChunk = false) {
    fs::create_directories(file.parent_path());
    std::ofstream o(file, std::ios::binary);
    // The fraction is cut off: 22050 Hz for 0.5 s gives 11025 frames, which in mono at 2 bytes a
    // sample is 22050 bytes of data.
    uint32_t frames = static_cast<uint32_t>(rate * seconds);
    uint32_t data = frames * static_cast<uint32_t>(channels) * 2;
    o.write("RIFF", 4);
    // The size counts what follows this field: 4 bytes of "WAVE", 24 of the fmt chunk and 8 of the
    // data header make 36. The extra chunk adds an 8-byte header, 3 bytes and 1 of padding.
    Put32(o, 36 + data + (extraChunk ? 12 : 0));
    o.write("WAVEfmt ", 8);
    Put32(o, 16);
    Put16(o, 1);
    Put16(o, static_cast<uint16_t>(channels));
    Put32(o, static_cast<uint32_t>(rate));
    Put32(o, static_cast<uint32_t>(rate * channels * 2));
    Put16(o, static_cast<uint16_t>(channels * 2));
    Put16(o, 16);
    if (extraChunk) {
        o.write("LIST", 4);
        Put32(o, 3);  // odd size: padded to 4
        // The size field says 3 but four bytes follow, so a reader that skips exactly 3 lands on
        // the padding and misses the "data" tag.
        o.write("abc\0", 4);
    }
    o.write("data", 4);
    Put32(o, data);
    std::string zeros(data, '\0');
    o.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's files; a
        // folder left by an earlier run with the same id is removed first.
        root = fs::temp_directory_path() / ("sd_sound_" + std::to_string(::getpid()));
        fs::remove_all(root);
        oldRoot = Paths::ContentRoot();
        Paths::SetContentRoot(root);
        AudioClip::ClearCache();
        WriteWav(root / "Resources/Audio/button.wav", 22050, 1, 0.5f);
        WriteWav(root / "Resources/AudioClip/Drift.wav", 44100, 2, 1.0f, true);
        WriteWav(root / "Resources/Audio/win.wav", 8000, 1, 0.25f);
    }
    void TearDown() override {
        AudioClip::ClearCache();
        Paths::SetContentRoot(oldRoot);
        fs::remove_all(root);
    }
    // Needs the module to be running on its null device, because the pointer is dereferenced at
    // once.
    NullAudioBackend& Device() { return *AudioModule::Ensure().Null(); }
    AudioSource* MakeSource() {
        GameObject* g = GameObject::Create("Speaker");
        auto* s = g->AddComponent<AudioSource>();
        // Turned off so that the test itself decides when the sound begins.
        s->playOnAwake = false;
        return s;
    }

    Engine e;
    fs::path root, oldRoot;
};

}  // namespace

TEST_F(SoundTest, ClipsLoadByResourcePathWithTheirLength) {
    struct Case {
        const char* path;
        float length;
        int channels;
    };
    // Drift is the file with the extra chunk, so its length comes out right when the reader steps
    // over that chunk to the data.
    for (Case c :
         {Case{"Audio/button", 0.5f, 1}, Case{"AudioClip/Drift", 1.0f, 2}, Case{"Audio/win", 0.25f, 1}}) {
        auto clip = AudioClip::Load(c.path);
        ASSERT_TRUE(clip) << c.path;
        EXPECT_NEAR(clip->length, c.length, 1e-4) << c.path;
        EXPECT_EQ(clip->channels, c.channels) << c.path;
    }
    EXPECT_EQ(AudioClip::Load("Audio/button")->name, "button");
    EXPECT_EQ(AudioClip::Load("Audio/button"), AudioClip::Load("Audio/button")) << "cached per path";
}

TEST_F(SoundTest, MissingBrokenAndEscapingPathsGiveNoClip) {
    LogCapture log;
    EXPECT_FALSE(AudioClip::Load("Audio/nothing"));
    EXPECT_TRUE(log.Entries().empty()) << "a missing sound is the caller's to report";

    fs::create_directories(root / "Resources/Audio");
    // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
    // before the load. The text has the two outer tags but no fmt or data chunk.
    std::ofstream(root / "Resources/Audio/broken.wav") << "RIFF....WAVEjunk";
    EXPECT_FALSE(AudioClip::Load("Audio/broken"));
    EXPECT_TRUE(log.Contains("broken.wav")) << "a damaged file is named in the log";

    // A well-formed file one level above Resources: the load has to fail because of the path, not
    // the content.
    WriteWav(root / "outside.wav", 8000, 1, 0.1f);
    EXPECT_FALSE(AudioClip::Load("../outside"));
}

TEST_F(SoundTest, ClipEndsAfterItsLengthUnlessLooping) {
    AudioSource* once = MakeSource();
    once->clip = AudioClip::Load("Audio/button");  // 0.5 s
    AudioSource* looped = MakeSource();
    looped->clip = AudioClip::Load("Audio/win");  // 0.25 s
    looped->loop = true;
    once->Play();
    looped->Play();
    EXPECT_TRUE(once->isPlaying());
    e.Run(24, 0.02f);  // 0.46 s after the start frame
    EXPECT_TRUE(once->isPlaying());
    // 27 frames in all, 0.52 s after the start frame: past the 0.5 s clip and past two rounds of
    // the 0.25 s loop.
    e.Run(3, 0.02f);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_FALSE(Device().IsSounding("button"));
    EXPECT_EQ(Device().StopCount("button"), 0) << "a natural end is not a stop";

    // The game's clock scale does not stretch sounds.
    e.clock.timeScale = 0;
    once->Play();
    // 0.6 s of real frame time ends the 0.5 s clip although scaled time stands still.
    e.Run(30, 0.02f);
    EXPECT_FALSE(once->isPlaying());
}

TEST_F(SoundTest, OneShotsOverlapAndStopEndsThemAll) {
    AudioSource* s = MakeSource();
    s->clip = AudioClip::Load("AudioClip/Drift");
    s->loop = true;
    s->Play();
    auto hit = AudioClip::Load("Audio/win");
    s->PlayOneShot(hit);
    s->PlayOneShot(hit, 0.5f);
    s->PlayOneShot(AudioClip::Load("Audio/button"));
    // Four voices: the looping Drift, "win" twice and "button" once.
    auto sounding = Device().Sounding();
    EXPECT_EQ(std::count(sounding.begin(), sounding.end(), "win"), 2) << "the same clip overlaps itself";
    EXPECT_EQ(sounding.size(), 4u);

    e.Run(15, 0.02f);  // the 0.25 s shots are over, the 0.5 s one is not
    EXPECT_FALSE(Device().IsSounding("win"));
    EXPECT_TRUE(Device().IsSounding("button"));

    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(Device().Sounding().empty());
    EXPECT_EQ(Device().StopCount("Drift"), 1);
    EXPECT_EQ(Device().StopCount("button"), 1);
    EXPECT_EQ(Device().StopCount("win"), 0) << "already ended";
}

TEST_F(SoundTest, VolumeMutePauseAndDeactivation) {
    AudioSource* s = MakeSource();
    s->clip = AudioClip::Load("Audio/button");
    s->SetVolume(0.8f);
    s->SetMute(true);
    s->Play();
    // An assertion, since back() on an empty list is undefined.
    ASSERT_FALSE(Device().events.empty());
    EXPECT_EQ(Device().events.back().volume, 0.0f) << "muted sources play silently";
    EXPECT_TRUE(s->isPlaying()) << "muted is still playing";
    s->SetMute(false);
    EXPECT_FLOAT_EQ(Device().events.back().volume, 0.8f);

    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // One second, twice the clip's length. No frame ran between Play and Pause, so the place kept
    // is 0.
    e.Run(50, 0.02f);  // a paused clip keeps its place
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.0f, 1e-6);

    s->gameObject->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    // Exactly one stop, from the deactivation: muting and pausing before it did not count as
    // stops.
    EXPECT_EQ(Device().StopCount("button"), 1);

    GameObject* g = GameObject::Create("Auto");
    // Inactive before the component is added, so that the clip can be set before the object wakes.
    g->SetActive(false);
    auto* a = g->AddComponent<AudioSource>();
    a->clip = AudioClip::Load("Audio/win");
    g->SetActive(true);
    EXPECT_TRUE(a->isPlaying()) << "playOnAwake starts the clip when the object wakes";
    Object::Destroy(g);
    // Destruction is carried out during a frame, so one has to run before the device is asked.
    e.Tick(0.02f);
    EXPECT_FALSE(Device().IsSounding("win"));
}

// A headless game plays for hours: the device's record keeps the latest
// requests and forgets the oldest, while what is sounding stays exact.
TEST(NullAudioBackendTest, RecordIsBoundedAndKeepsTheLatestRequests) {
    NullAudioBackend device;
    AudioClip shot, music;
    shot.name = "shot";
    music.name = "music";
    VoiceParams looping;
    looping.loop = true;
    // The one voice that is not ended in the loop; its request is the oldest and is dropped long
    // before the end.
    device.Play(1, music, looping);
    // Each pass adds two records, so the loop makes 6 * kHistoryLimit + 12 of them and the record
    // has to be trimmed several times.
    const VoiceId total = 3 * NullAudioBackend::kHistoryLimit + 7;
    for (VoiceId v = 2; v <= total; ++v) {
        device.Play(v, shot, {});
        device.Ended(v);
        ASSERT_LE(device.events.size(), NullAudioBackend::kHistoryLimit);
    }
    // Old records may go in blocks, but at least half the limit must remain.
    EXPECT_GE(device.events.size(), NullAudioBackend::kHistoryLimit / 2);
    EXPECT_EQ(device.events.back().kind, NullAudioBackend::Kind::Ended);
    EXPECT_EQ(device.events.back().voice, total) << "the newest request is kept";
    EXPECT_EQ(device.Sounding(), std::vector<std::string>{"music"}) << "voices outlive their dropped records";
    // The stop is counted under the clip's name although the voice's Play record is gone.
    device.Stop(1);
    EXPECT_EQ(device.StopCount("music"), 1);
    EXPECT_TRUE(device.Sounding().empty());
}
