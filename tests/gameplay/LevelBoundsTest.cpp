// Levels that cannot be built never strand the player: a level out of range
// is brought into the set, a template that makes no playable level is passed
// over with an error naming it, and a count of templates the bundle does not
// hold is corrected at the first build.

#include <climits>
#include <filesystem>
#include <fstream>

#include "GameplayFixture.h"
#include "app/GameDataDocument.h"
#include "engine/resources/BundlePacker.h"

namespace fs = std::filesystem;

namespace gameplay_test {
namespace {

// The shipped content with a level bundle of three templates, the second of
// which is `second`.
class SmallBundleTest : public ::testing::Test {
protected:
    fs::path root;
    std::unique_ptr<engine::Engine> e;
    std::unique_ptr<engine::LogCapture> log;
    std::unique_ptr<LevelRig> rig;
    MainManager* mm = nullptr;

    void Build(const std::string& second, int totalLevelCount) {
        fs::path content = fs::path(SLOTDRIFT_SOURCE_DIR) / "content";
        root = fs::temp_directory_path() / ("slotdrift-bundle-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "StreamingAssets" / "AssetBundle");
        fs::create_directories(root / "levels");
        for (const char* d : {"Resources", "Scenes"}) fs::create_directory_symlink(content / d, root / d);
        fs::copy_file(content / "Bundles" / "level" / "Level1.json", root / "levels" / "Level1.json");
        std::ofstream(root / "levels" / "Level2.json") << second;
        fs::copy_file(content / "Bundles" / "level" / "Level3.json", root / "levels" / "Level3.json");
        ASSERT_TRUE(
            engine::BundlePacker::Pack(root / "levels", root / "StreamingAssets" / "AssetBundle" / "level")
                .ok);

        engine::Paths::SetContentRoot(root);
        engine::Resources::ClearCache();
        engine::PlayerPrefs::DeleteAll();
        EventMgr::ResetForTests();
        LevelHooks::ResetForTests();
        LevelHooks::isForecOpen = false;
        MainManager::ResetForNewEngine();
        MainManager::GameState = GameState::Start;
        e = std::make_unique<engine::Engine>();
        log = std::make_unique<engine::LogCapture>();
        App_61::gameData = std::make_shared<GameData>();
        rig = std::make_unique<LevelRig>();
        ASSERT_TRUE(rig->Build(totalLevelCount, 1));
        mm = rig->manager;
    }

    void TearDown() override {
        if (e) e->ClearScene();
        rig.reset();
        App_61::Reset();
        EventMgr::ResetForTests();
        LevelHooks::ResetForTests();
        MainManager::ResetForNewEngine();
        log.reset();
        e.reset();
        engine::Paths::SetContentRoot(fs::path(SLOTDRIFT_SOURCE_DIR) / "content");
        engine::Resources::ClearCache();
        fs::remove_all(root);
    }
};

TEST_F(SmallBundleTest, AnUnplayableTemplateIsPassedOverAndNamed) {
    // The first level without its exit slot: a car, but nowhere to park.
    std::ifstream in(fs::path(SLOTDRIFT_SOURCE_DIR) / "content" / "Bundles" / "level" / "Level1.json");
    std::string noSlot((std::istreambuf_iterator<char>(in)), {});
    const std::string slot = "\"template\": \"Prefabs/Level/ParkingSlot\"";
    ASSERT_NE(noSlot.find(slot), std::string::npos);
    noSlot.replace(noSlot.find(slot), slot.size(), "\"tag\": \"Untagged\"");
    struct Case {
        std::string second;
        const char* why;
    };
    for (const Case& c : {Case{"{}", "no PlayController"}, Case{noSlot, "no ParkingSlot"}}) {
        SCOPED_TRACE(c.why);
        Build(c.second, 3);
        mm->CreateLevel(1);  // the second template
        ASSERT_NE(mm->_currentLevelObj.Get(), nullptr);
        EXPECT_EQ(mm->currentLevelIndex, 3) << "the next template is on screen";
        EXPECT_EQ(MainManager::GameState, GameState::Start);
        EXPECT_TRUE(
            log->Contains(std::string("Level2 of the bundle \"level\" cannot be played (it has ") + c.why));
        TearDown();
    }
}

// Levels out of range in the record or typed in: brought into the set.
TEST_F(SmallBundleTest, LevelsOutOfRangeAreBroughtIntoTheSet) {
    Build(R"({"name": "Level2"})", 3);
    for (int level : {-1, INT_MIN}) {
        App_61::gameData->level = level;
        mm->CreateLevel(level);
        EXPECT_EQ(App_61::gameData->level, 0) << level;
        EXPECT_EQ(mm->currentLevelIndex, 1) << level;
    }
    GameData read;
    for (const char* text : {R"({"level":-1})", R"({"level":-2147483648})", R"({"level":2147483647})"}) {
        auto r = GameDataDocument::Read(text, read);
        ASSERT_TRUE(r.valid) << text;
        EXPECT_TRUE(read.level == 0 || read.level == GameData::kMaxLevel) << text;
        ASSERT_EQ(r.skipped.size(), 1u) << text;
        EXPECT_NE(r.skipped[0].find("is outside 0 .. "), std::string::npos) << r.skipped[0];
    }
    // The highest level still advances without overflowing, into the loop.
    App_61::gameData->level = GameData::kMaxLevel;
    mm->CreateLevel(App_61::gameData->level);
    EXPECT_GE(mm->currentLevelIndex, 2);
    EXPECT_LE(mm->currentLevelIndex, 3);
}

TEST_F(SmallBundleTest, ACountPastTheBundleFollowsTheBundle) {
    Build(R"({"name": "Level2"})", 41);
    mm->CreateLevel(40);  // the 41st level: no such template
    EXPECT_EQ(mm->totalLevelCount, 3);
    EXPECT_TRUE(log->Contains("totalLevelCount is 41 but the bundle \"level\" holds Level1 to Level3"));
    ASSERT_NE(mm->_currentLevelObj.Get(), nullptr) << "a level is on screen";
}

}  // namespace
}  // namespace gameplay_test
