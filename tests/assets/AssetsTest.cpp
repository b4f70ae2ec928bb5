/*
 * Runs the bundle manager and the prefab pools against a small content tree that each test writes
 * to disk and deletes afterwards. Bundle tests load through AssetManager and move virtual time
 * forward to see when the bundle file closes and reopens. Pool tests fetch objects by name and
 * push them back, checking the order they return in and which pushes are refused. The log capture
 * lets the failure cases be told apart by message.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "assets/AssetManager.h"
#include "assets/PoolManage_61.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/resources/BundlePacker.h"
#include "engine/resources/Resources.h"

namespace fs = std::filesystem;

namespace {

// A throw-away content root with one template and a "level" bundle of two levels.
class AssetsTest : public ::testing::Test {
protected:
    engine::Engine e;
    engine::LogCapture log;
    fs::path dir;

    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("sd_assets_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        Write("Resources/Pieces/Cone.json", R"({"name": "Cone"})");
        Write("src/level/Level1.json", R"({"name": "Level1"})");
        Write("src/level/Level2.json", R"({"name": "Level2"})");
        ASSERT_TRUE(
            engine::BundlePacker::Pack(dir / "src/level", dir / "StreamingAssets/AssetBundle/level").ok);
        // The root changes only once the files exist, and the cache is emptied after that so no
        // template from an earlier root is served.
        engine::Paths::SetContentRoot(dir);
        engine::Resources::ClearCache();
    }
    void TearDown() override {
        e.ClearScene();
        engine::Resources::ClearCache();
        fs::remove_all(dir);
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel) << text;
    }
    // Seconds of virtual time in 0.5 s frames.
    void Advance(float seconds) {
        // The small slack stops rounding from adding a frame: Advance(1.5f) ticks at t = 0, 0.5
        // and 1.0, three frames in all.
        for (float t = 0; t < seconds - 1e-4f; t += 0.5f) e.Tick(0.5f);
    }
    // Call this after SetUp, since the manager's asset folder is worked out from the content root
    // set there.
    AssetManager* MakeManager() {
        return engine::GameObject::Create("AssetManager")->AddComponent<AssetManager>();
    }
};

TEST_F(AssetsTest, BundleClosesSixtySecondsAfterTheLastRequest) {
    AssetManager* am = MakeManager();
    EXPECT_EQ(AssetManager::Instance(), am);
    EXPECT_TRUE(am->IsReleasePackage);
    EXPECT_EQ(am->AssetPathRoot(), (dir / "StreamingAssets/AssetBundle").generic_string() + "/");

    auto first = am->LoadAsset("level", "Level1");
    ASSERT_TRUE(first);
    Advance(30);
    EXPECT_TRUE(am->LoadAsset("level", "Level2"));
    // The requests came at 0 s and 30 s. At 89 s a wait counted from the first would be long over,
    // but one counted from the second ends at 90 s; the next 1.5 s reach 90.5 s and pass it.
    Advance(59);
    EXPECT_TRUE(am->IsOpen("level")) << "the second request restarted the wait";
    Advance(1.5f);
    EXPECT_FALSE(am->IsOpen("level"));
    // Still 1, because the second load used the bundle that was already open.
    EXPECT_EQ(am->OpenCount("level"), 1);

    // Templates loaded before the close keep working; a new request reopens the file.
    EXPECT_TRUE(first->Instantiate());
    EXPECT_TRUE(am->LoadAsset("level", "Level1"));
    EXPECT_EQ(am->OpenCount("level"), 2);
}

TEST_F(AssetsTest, MissingBundlesAndAssetsGiveNothing) {
    AssetManager* am = MakeManager();
    EXPECT_FALSE(am->LoadAsset("nosuch", "Level1"));
    EXPECT_FALSE(am->IsOpen("nosuch"));
    EXPECT_FALSE(am->LoadAsset("level", "Level99"));
    // A missing asset does not undo the opening of its bundle, whereas a missing bundle is never
    // listed as open.
    EXPECT_TRUE(am->IsOpen("level"));
    // Absent start bundles are not an error on this build.
    for (const char* b : AssetManager::StartBundles) EXPECT_FALSE(am->IsOpen(b));

    // The development row of the folder table: the data path's own folder.
    am->IsReleasePackage = false;
    // Init picks the folder from the false flag and leaves the flag true again, so the flag has to
    // be cleared before an Init that should use the development folder.
    am->Init();
    EXPECT_EQ(am->AssetPathRoot(), (dir / "AssetBundle").generic_string() + "/");
    EXPECT_TRUE(am->IsReleasePackage);
}

TEST_F(AssetsTest, PoolsHandOutTheLastPushedAndTakeEachObjectOnce) {
    PoolManage_61 pools;
    engine::GameObject* a = pools.GetPrefabByName("Cone", "Pieces/");
    engine::GameObject* b = pools.GetPrefabByName("Cone", "Pieces/");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name, "Cone");

    pools.PushPrefabByName(a);
    pools.PushPrefabByName(a);  // twice: stored once
    pools.PushPrefabByName(b);
    // Three pushes store two objects. Pushing also deactivates, so the second push of a already
    // arrives inactive.
    EXPECT_EQ(pools.pool["Cone"]->objectList.size(), 2u);
    EXPECT_FALSE(a->activeSelf());

    engine::GameObject* inactive = pools.GetPrefabByName("Cone", "Pieces/");
    EXPECT_EQ(inactive, b) << "a stack: the last pushed comes out first";
    EXPECT_TRUE(b->activeSelf());
    inactive->SetActive(false);
    pools.PushPrefabByName(inactive);  // an inactive object is not taken
    // Only a is left: b was taken out and its inactive push was refused, so the next fetch must
    // give a.
    EXPECT_EQ(pools.pool["Cone"]->objectList.size(), 1u);
    EXPECT_EQ(pools.GetPrefabByName("Cone", "Pieces/"), a);
}

TEST_F(AssetsTest, PoolErrorsAreLoggedAndReturnNothing) {
    PoolManage_61 pools;
    EXPECT_EQ(pools.GetPrefabByName("Ghost", "Pieces/"), nullptr);
    EXPECT_TRUE(log.Has("资源错误Ghost"));
    EXPECT_EQ(pools.GetPrefabByName("Ghost", "Pieces/"), nullptr) << "keeps returning none";

    engine::GameObject* stray = engine::GameObject::Create("Stray");
    // No object named Stray was ever fetched from these pools, so the push is refused and the
    // object stays active, still the caller's to deal with.
    pools.PushPrefabByName(stray);
    EXPECT_TRUE(log.Has("回收失败：Stray"));
    EXPECT_TRUE(stray->activeSelf());
}

}  // namespace
