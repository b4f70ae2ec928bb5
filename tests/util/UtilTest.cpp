/*
 * Exercises the Util singleton: folder paths, JSON files, the config cache, vibration and delayed
 * callbacks. The file tests work inside the fixture's temporary folders, vibration is read back
 * from a recorder instead of a device, and delays move only when the test ticks its own engine.
 * Across all of them a bad request must be logged and answered with a default or false, not
 * thrown.
 */
#include <gtest/gtest.h>

#include "UtilTestFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/Vibrator.h"

using engine::LogCapture;

namespace {
// The member defaults matter: an empty name and an interval of 0 are what the tests expect when a
// file is missing or does not decode.
struct Placement {
    std::string name;
    int interval = 0;
    std::vector<std::string> filters;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Placement, name, interval, filters)
}  // namespace

TEST_F(UtilTest, PathsNameTheEngineFolders) {
    auto& util = Util::Instance();
    EXPECT_EQ(util.streamingAssetsPath(), assets.string());
    EXPECT_EQ(util.persistentDataPath(), data.string());
    EXPECT_EQ(util.GetFilePathOfStreamingAssetsPath("Config/AdsConfig.json"),
              assets.string() + "/Config/AdsConfig.json");
    EXPECT_EQ(util.GetFilePathOfPersistentDataPath("a.json"), data.string() + "/a.json");
    // The space at the very end belongs to the expected text.
    EXPECT_EQ(util.GetPathsInfo(), "streamingAssetsPath: " + assets.string() + " persistentDataPath: " +
                                       data.string() + " dataPath: " + (root / "content").string() + " ");
    EXPECT_FALSE(util.isAndroid());
    EXPECT_TRUE(util.IsNetworkReachability());
}

TEST_F(UtilTest, StreamingAssetsDecodeAndConfigIsReadOnce) {
    auto& util = Util::Instance();
    std::filesystem::create_directories(assets / "Config");
    // The member "extra" has no counterpart in Placement and must be ignored, not treated as an
    // error.
    Write(assets / "Config" / "ads.json", R"({"name":"banner","interval":30,"filters":["vip"],"extra":1})");
    auto p = util.ReadFromStreamAssets<Placement>("Config/ads.json");
    EXPECT_EQ(p.name, "banner");
    EXPECT_EQ(p.interval, 30);
    EXPECT_EQ(p.filters, std::vector<std::string>{"vip"});

    // The second argument is the cache key, separate from the path. This first call fills the
    // entry "ads", so the rewritten file below is seen only by the uncached ReadFromStreamAssets,
    // which returns 5.
    EXPECT_EQ(util.GetConfig<Placement>("Config/ads.json", "ads").interval, 30);
    Write(assets / "Config" / "ads.json", R"({"interval":5})");
    EXPECT_EQ(util.GetConfig<Placement>("Config/ads.json", "ads").interval, 30) << "served from the cache";
    EXPECT_EQ(util.ReadFromStreamAssets<nlohmann::json>("Config/ads.json")["interval"], 5);

    LogCapture log;
    EXPECT_EQ(util.ReadFromStreamAssets<Placement>("missing.json").name, "");
    EXPECT_TRUE(log.Has("error : " + (assets / "missing.json").string()));
    Write(assets / "bad.json", R"({"interval": "soon"})");
    EXPECT_EQ(util.ReadFromStreamAssets<Placement>("bad.json").interval, 0);
    EXPECT_TRUE(log.Contains("bad.json does not decode"));
    // The entry holds a Placement, so asking for an int must give the default int, not a
    // reinterpreted object.
    EXPECT_EQ(util.GetConfig<int>("Config/ads.json", "ads"), 0) << "same key, other type";
}

TEST_F(UtilTest, PersistentFilesAreEncryptedAndStayInsideTheDataFolder) {
    auto& util = Util::Instance();
    Placement p{"reward", 3, {"a", "b"}};
    // The folder "sub" does not exist yet, so the write has to create it.
    EXPECT_TRUE(util.WriteToPersistentData("sub/p.json", p, true));
    EXPECT_TRUE(util.IsFileExistInPersistentDataPath("sub/p.json"));
    EXPECT_EQ(Crypto::Decrypt(Read(data / "sub" / "p.json")),
              R"({"filters":["a","b"],"interval":3,"name":"reward"})");
    EXPECT_TRUE(util.WriteToPersistentData("sub/p.json", Placement{"x", 1, {}}, true))
        << "append still replaces";
    EXPECT_EQ(util.ReadFromPersistentData<Placement>("sub/p.json").name, "x");

    LogCapture log;
    util.RemoveFile("sub/p.json");
    EXPECT_FALSE(util.IsFileExistInPersistentDataPath("sub/p.json"));
    // Removing a file that is already gone is logged and otherwise harmless.
    util.RemoveFile("sub/p.json");
    EXPECT_TRUE(log.Has("File sub/p.json is not Exist in " + data.string() + "!"));
    EXPECT_EQ(util.ReadFromPersistentData<Placement>("sub/p.json").interval, 0);

    // Lies in the parent of the data folder, exactly where "../outside.json" leads.
    // "sub/../../outside.json" gets there as well: sub and the first ".." cancel out, and the
    // second leaves data.
    Write(root / "outside.json", "keep");
    for (const std::string bad : {"../outside.json", "/etc/passwd", "sub/../../outside.json", ""}) {
        SCOPED_TRACE(bad);
        // Cleared for each name, so a refusal logged for one cannot satisfy the check for the
        // next.
        log.Clear();
        EXPECT_FALSE(util.WriteToPersistentData(bad, 1));
        EXPECT_FALSE(util.IsFileExistInPersistentDataPath(bad));
        util.RemoveFile(bad);
        EXPECT_TRUE(log.Contains("refusing the persistent file name"));
    }
    EXPECT_EQ(Read(root / "outside.json"), "keep");
}

TEST_F(UtilTest, VibrationReachesTheVibrator) {
    auto& rec = engine::RecordingVibrator::Default();
    // The recorder is shared by the whole process and may still hold calls from earlier tests.
    rec.Clear();
    auto& util = Util::Instance();
    util.Vibrate(20);
    util.Vibrate({0, 50, 100, 50}, 1);
    util.Vibrate();
    util.Cancel();
    using K = engine::VibrationCall::Kind;
    // Each entry gives the kind, the duration, the pattern and the repeat index, with -1 where
    // there is no repeat.
    std::vector<engine::VibrationCall> want = {{K::Duration, 20, {}, -1},
                                               {K::Pattern, 0, {0, 50, 100, 50}, 1},
                                               {K::Default, 0, {}, -1},
                                               {K::Cancel, 0, {}, -1}};
    EXPECT_EQ(rec.Calls(), want);

    LogCapture log;
    // One bad request of each kind: a negative duration, a repeat index of 2 in a pattern whose
    // last index is 1, a negative step, and an empty pattern. Each must log exactly one message.
    util.Vibrate(-1);
    util.Vibrate({10, 20}, 2);
    util.Vibrate({10, -20}, -1);
    util.Vibrate({}, 0);
    EXPECT_EQ(rec.TotalCalls(), 4) << "bad requests never reach the device";
    EXPECT_EQ(log.Entries().size(), 4u);

    for (int i = 0; i < 1000; ++i) util.Vibrate(20);
    // The recorder keeps only kKept calls but counts them all: the 4 from above and these 1000
    // make 1004.
    EXPECT_EQ(rec.Calls().size(), engine::RecordingVibrator::kKept);
    EXPECT_EQ(rec.TotalCalls(), 1004);
}

TEST_F(UtilTest, Delay2DoCountsDownInGameTime) {
    engine::Engine e;
    std::vector<float> steps;
    int completed = 0;
    // The first callback runs once at the end; the second gets the seconds left after each frame,
    // here about 0.4, 0.3, 0.2, 0.1 and 0.
    auto handle = Util::Instance().Delay2Do(
        0.5f, [&] { ++completed; }, [&](float v) { steps.push_back(v); });
    EXPECT_TRUE(handle.IsActive());
    EXPECT_FLOAT_EQ(handle.Value(), 0.5f);
    e.Run(4, 0.1f);
    EXPECT_EQ(completed, 0);
    e.Tick(0.1f);
    ASSERT_EQ(completed, 1) << "five frames of 0.1 s make 0.5 s";
    EXPECT_FALSE(handle.IsActive());
    ASSERT_EQ(steps.size(), 5u);
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_LT(steps[i], steps[i - 1]);
    // Exactly zero, not the small remainder that repeated float subtraction can leave.
    EXPECT_EQ(steps.back(), 0.f);
    EXPECT_NEAR(steps.front(), 0.4f, 1e-5) << "the first step is one frame in";
    e.Run(5, 0.1f);
    EXPECT_EQ(completed, 1) << "completes once";

    // Game time: paused, it waits.
    e.clock.timeScale = 0;
    int pausedDone = 0;
    Util::Instance().Delay2Do(0.2f, [&] { ++pausedDone; });
    // Two seconds of frames pass, ten times the delay, but at a time scale of 0 none of it counts.
    e.Run(20, 0.1f);
    EXPECT_EQ(pausedDone, 0);
    e.clock.timeScale = 1;
    // Two frames cover the 0.2 s; the third leaves room for float rounding.
    e.Run(3, 0.1f);
    EXPECT_EQ(pausedDone, 1);

    int killed = 0;
    auto k = Util::Instance().Delay2Do(1.f, [&] { ++killed; });
    e.Tick(0.1f);
    // A plain Kill drops the delay without its callback, while Kill(true) below runs the callback
    // at once, with no tick in between.
    k.Kill();
    e.Run(20, 0.1f);
    EXPECT_EQ(killed, 0);
    auto c = Util::Instance().Delay2Do(1.f, [&] { ++killed; });
    c.Kill(true);
    EXPECT_EQ(killed, 1);

    // A delay started from another's callback runs on its own clock.
    int chained = 0;
    // The inner delay is started while the engine is still handling the outer one, so adding a
    // delay must work in the middle of a tick.
    Util::Instance().Delay2Do(0.1f, [&] { Util::Instance().Delay2Do(0.1f, [&] { ++chained; }); });
    e.Run(5, 0.1f);
    EXPECT_EQ(chained, 1);
}
