// The game binary's own level checker: every shipped level is sound (winnable,
// not without aiming, a drive long enough to see, a prompt first chance, a
// clean layout), and a broken layout fails the check with its pieces named.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/resources/BundlePacker.h"

namespace {

namespace fs = std::filesystem;

struct CheckRun {
    int status = -1;
    std::string output;
};

CheckRun CheckLevels(const std::string& extra = "") {
    const std::string command = std::string(SLOTDRIFT_BINARY) + " --check-levels " + extra + " 2>&1";
    CheckRun r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) r.output += buffer;
    r.status = pclose(pipe);
    return r;
}

TEST(CheckLevels, EveryShippedLevelIsSound) {
    const CheckRun r = CheckLevels();
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("60 of 60 levels winnable, 60 of 60 sound"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("layout:"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Level1 "), std::string::npos) << r.output;

    // The shipped sequence as a player meets it: level 1 the easiest (a third
    // of the tries win), the share of winning tries falling with no rise of
    // more than two points from one level to the next, and a drive of a
    // second or more (the drift seen whole) on most levels.
    std::vector<double> share;
    int longDrives = 0;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
        int level = 0;
        if (std::sscanf(line.c_str(), "Level%d", &level) != 1) continue;
        const size_t win = line.find("% ");
        const size_t pct = line.rfind(' ', win == std::string::npos ? 0 : win);
        if (win == std::string::npos || pct == std::string::npos) continue;
        share.push_back(std::stod(line.substr(pct + 1, win - pct - 1)));
        const size_t drive = line.find("drive ");
        if (drive != std::string::npos && std::stod(line.substr(drive + 6)) >= 1.0) ++longDrives;
    }
    ASSERT_EQ(share.size(), 60u) << r.output;
    EXPECT_GE(share[0], 100.0 / 3) << "level 1";
    for (size_t i = 1; i < share.size(); ++i) {
        EXPECT_LT(share[i], share[0]) << "level " << i + 1;
        EXPECT_LE(share[i] - share[i - 1], 2.0) << "level " << i + 1 << " is much easier than the one before";
    }
    EXPECT_GT(longDrives, 30) << r.output;
}

// A content folder that is the shipped one but for its single level.
class BrokenLevel : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("slotdrift-broken-level-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        const fs::path content = fs::path(SLOTDRIFT_SOURCE_DIR) / "content";
        fs::create_directories(dir / "Scenes");
        fs::create_directories(dir / "StreamingAssets" / "AssetBundle");
        fs::create_symlink(content / "Resources", dir / "Resources");
        for (auto& entry : fs::directory_iterator(content / "StreamingAssets"))
            if (entry.path().filename() != "AssetBundle")
                fs::create_symlink(entry.path(), dir / "StreamingAssets" / entry.path().filename());
        std::ifstream in(content / "Scenes" / "Main.json");
        std::string scene((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string from = "\"totalLevelCount\": 60", to = "\"totalLevelCount\": 1";
        ASSERT_NE(scene.find(from), std::string::npos);
        scene.replace(scene.find(from), from.size(), to);
        const std::string loopFrom = "\"xunHuan\": 20", loopTo = "\"xunHuan\": 0";
        ASSERT_NE(scene.find(loopFrom), std::string::npos);
        scene.replace(scene.find(loopFrom), loopFrom.size(), loopTo);
        std::ofstream(dir / "Scenes" / "Main.json") << scene;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Level1: a lot with the player's car, walls, a slot at (3, 14), and `pieces`.
    void WriteLevel(const std::string& pieces) {
        fs::create_directories(dir / "levels");
        std::ofstream(dir / "levels" / "Level1.json") << R"({ "name": "Level1", "children": [
            { "name": "PlayController", "components": [ { "type": "PlayController", "lrObj": "Prefabs/Level/Arrow",
              "carObj": "@Car", "v": [0, 0, 0], "stepCount": 44, "timeBeteenStep": 2, "mass": 1, "drag": 0.5 } ] },
            { "name": "Car", "template": "Prefabs/Level/PlayerCar" },
            { "name": "Ground", "transform": { "position": [0, -1, 0] },
              "components": [ { "type": "BoxCollider", "size": [60, 1, 60], "center": [0, 0.5, 0] } ] },
            { "name": "WallLeft", "transform": { "position": [-7.7, 0, 14] }, "tag": "Barrier",
              "components": [ { "type": "BoxCollider", "size": [1, 1.5, 36], "center": [0, 0.75, 0] } ] },
            { "name": "WallRight", "transform": { "position": [7.7, 0, 14] }, "tag": "Barrier",
              "components": [ { "type": "BoxCollider", "size": [1, 1.5, 36], "center": [0, 0.75, 0] } ] },
            { "name": "WallBack", "transform": { "position": [0, 0, -3.5] }, "tag": "Barrier",
              "components": [ { "type": "BoxCollider", "size": [14.4, 1.5, 1], "center": [0, 0.75, 0] } ] },
            { "name": "WallFront", "transform": { "position": [0, 0, 31.5] }, "tag": "Barrier",
              "components": [ { "type": "BoxCollider", "size": [14.4, 1.5, 1], "center": [0, 0.75, 0] } ] },
            { "name": "ParkingSlot", "template": "Prefabs/Level/ParkingSlot", "transform": { "position": [3, 0, 14] } },
            )" + pieces + R"( ] })";
        const auto packed = engine::BundlePacker::Pack(
            (dir / "levels").string(), (dir / "StreamingAssets" / "AssetBundle" / "level").string());
        ASSERT_TRUE(packed.ok) << packed.message;
    }
};

TEST_F(BrokenLevel, OverlappingParkedCarsAreNamed) {
    WriteLevel(
        R"({ "name": "ParkedA", "template": "Prefabs/Level/ParkedCar", "transform": { "position": [-3, 0, 10] } },
                  { "name": "ParkedB", "template": "Prefabs/Level/ParkedCar", "transform": { "position": [-2.4, 0, 11] } })");
    const CheckRun r = CheckLevels("--content " + dir.string());
    EXPECT_NE(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("layout: ParkedA overlaps ParkedB"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("LAYOUT"), std::string::npos) << r.output;
}

// The circling car's body is not the one its script holds on the path, so a
// crate sliding through its circle pushes it off; only playing the level
// shows that.
TEST_F(BrokenLevel, ACirclingCarPushedOffItsPathIsNamed) {
    WriteLevel(R"({ "name": "Circle1", "transform": { "position": [-3, 0, 20] }, "children": [
                    { "name": "Pivot", "children": [
                      { "name": "Driver", "transform": { "position": [2.5, 0, 0] },
                        "components": [ { "type": "InteractDriftCar", "driftPoint": "@Circle1/Pivot", "duration": 4 } ],
                        "children": [ { "name": "Car", "tag": "Barrier", "components": [
                          { "type": "Rigidbody", "mass": 2, "useGravity": false },
                          { "type": "BoxCollider", "size": [1.6, 1.1, 3.0], "center": [0, 0.6, 0] } ] } ] } ] } ] },
                  { "name": "Crate1", "transform": { "position": [-6, 0, 20] }, "components": [
                    { "type": "Rigidbody", "isKinematic": true, "useGravity": false },
                    { "type": "BoxCollider", "size": [1.2, 1.0, 1.2], "center": [0, 0.5, 0] },
                    { "type": "PropMovementScript", "isMoving": true, "targetPosition": [2, 0, 20], "speed": 3 } ] })");
    const CheckRun r = CheckLevels("--content " + dir.string());
    EXPECT_NE(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("layout: Circle1 leaves its path by"), std::string::npos) << r.output;
}

}  // namespace
