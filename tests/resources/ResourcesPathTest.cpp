/*
 * Checks how a resource path becomes a file name or a template under the Resources folder of the
 * content root, and which paths are refused. Most tests use the fixture files on disk; the last
 * one builds a second root in the temporary folder to see that the cache keeps the two apart.
 */
#include <gtest/gtest.h>

#include "ResourcesFixture.h"

using namespace engine;
using namespace restest;

TEST_F(ResourcesTest, FindsFilesByPathAndExtensionList) {
    const auto res = FixtureRoot() / "Resources";
    EXPECT_EQ(Resources::FindFile("Sprites/dot", {"png"}), (res / "Sprites/dot.png").string());
    // Extensions are tried in the order given, with or without the dot. click exists as both wav
    // and ogg, so the order alone decides, as the swapped list below shows.
    EXPECT_EQ(Resources::FindFile("Audio/click", {".mp3", "wav", "ogg"}), (res / "Audio/click.wav").string())
        << "the first extension that exists wins";
    EXPECT_EQ(Resources::FindFile("Audio/click", {"ogg", "wav"}), (res / "Audio/click.ogg").string());
    EXPECT_EQ(Resources::FindFile("Audio/none", {"wav"}), "");
    EXPECT_EQ(Resources::FindFile("Audio", {""}), "") << "a folder is not a file";
    EXPECT_TRUE(Resources::Exists("UI/Panel"));
    EXPECT_FALSE(Resources::Exists("UI/Nope"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ResourcesTest, PathsThatLeaveTheResourcesFolderAreRefused) {
    // One path for each reason: a leading "..", a ".." in the middle, an absolute path, an empty
    // one and a backslash.
    for (const char* path :
         {"../resources/fixtures/Resources/UI/Panel", "UI/../../x", "/etc/passwd", "", "UI\\Panel"}) {
        EXPECT_FALSE(Resources::IsSafePath(path)) << path;
        EXPECT_EQ(Resources::Load(path), nullptr) << path;
        EXPECT_EQ(Resources::FindFile(path, {"json"}), "") << path;
    }
    EXPECT_TRUE(log.Contains("Resources.Load: refused the path \"UI/../../x\""));
    EXPECT_TRUE(Resources::IsSafePath("Font/Arial Black"));
    // Only a whole ".." segment leaves a folder; a name that merely begins with two dots stays
    // inside.
    EXPECT_TRUE(Resources::IsSafePath("UI/..hidden"));
}

TEST_F(ResourcesTest, MissingTemplatesLogAndAreNotCached) {
    EXPECT_EQ(Resources::Load("UIPrefabs/Nothing"), nullptr);
    EXPECT_TRUE(log.Has("Resources.Load: no template \"UIPrefabs/Nothing\" (" +
                        FixtureFile("UIPrefabs/Nothing") + ")"));
    EXPECT_EQ(Resources::Instantiate("UIPrefabs/Nothing"), nullptr);
    EXPECT_EQ(Resources::CachedCount(), 0u);
}

TEST_F(ResourcesTest, CacheFollowsTheContentRoot) {
    // A second root with a same-named template: switching roots must not serve
    // the first root's parse.
    auto other = std::filesystem::temp_directory_path() / ("sd_res_root_" + std::to_string(::getpid()));
    std::filesystem::create_directories(other / "Resources/UI");
    { std::ofstream(other / "Resources/UI/Panel.json") << R"({ "name": "OtherPanel" })"; }
    // Holding this pointer keeps its address from being reused, so the comparison with the second
    // one means something.
    auto first = Resources::Load("UI/Panel");
    Paths::SetContentRoot(other);
    auto second = Resources::Load("UI/Panel");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->Name(), "OtherPanel");
    std::filesystem::remove_all(other);
}
