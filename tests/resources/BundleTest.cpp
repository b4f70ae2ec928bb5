/*
 * Packs small folders of JSON templates into one archive file, reads them back and checks names,
 * bytes, loaded templates and log text. Most tests first pack two templates into "level" in the
 * output folder, then reopen, repack or damage that file. The packer replaces or removes its
 * target, so a test that compares bytes reads the archive into a string first. Failures come back
 * as false, null or an empty optional, and the log capture inherited from the fixture shows what
 * was reported.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ResourcesFixture.h"
#include "engine/resources/BundleArchive.h"
#include "engine/resources/BundlePacker.h"

using namespace engine;
using namespace restest;

namespace {
// The process id keeps test processes that run side by side apart, and the counter keeps objects
// within one process apart, since the fixture holds two at a time. A copy would share the folder,
// and the first destructor to run would remove it for both.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        static int n = 0;
        path = std::filesystem::temp_directory_path() /
               ("sd_bundle_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        // The error_code overload reports a failed removal instead of throwing, and an exception
        // leaving a destructor would end the process.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    void Write(const std::string& rel, const std::string& text) const {
        std::filesystem::create_directories((path / rel).parent_path());
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete for whoever reads it next.
        std::ofstream(path / rel, std::ios::binary) << text;
    }
    // A file that cannot be opened reads as "", the same as an empty one.
    std::string Read(const std::string& rel) const {
        std::ifstream in(path / rel, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

// Compared byte for byte with what the archive returns, so its spacing counts too.
const char* kLevel =
    R"({ "name": "Level1", "children": [ { "name": "Car", "components": [ { "type": "Label", "text": "car" } ] } ] })";

class BundleTest : public ResourcesTest {
protected:
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    void PackLevels() {
        src.Write("Level1.json", kLevel);
        src.Write("pieces/Post.json", R"({ "name": "Post" })");
        src.Write("README.txt", "not a template");
        BundlePackResult r = BundlePacker::Pack(src.path / "", out.path / "level");
        ASSERT_TRUE(r.ok) << r.message;
        ASSERT_EQ(r.entries, 2);
    }
    TempDir src, out;
};
}  // namespace

TEST_F(BundleTest, PackedTemplatesRoundTrip) {
    PackLevels();
    BundleArchive ab;
    ASSERT_TRUE(ab.Open(out.path / "level"));
    // Entry names are relative to the source folder, use '/' and keep their extension, while
    // LoadTemplate takes the name without it.
    EXPECT_EQ(ab.Entries(), (std::vector<std::string>{"Level1.json", "pieces/Post.json"}));
    EXPECT_TRUE(ab.HasEntry("pieces/Post.json"));
    EXPECT_EQ(*ab.ReadEntry("Level1.json"), kLevel) << "stored byte for byte";

    std::shared_ptr<Template> level = ab.LoadTemplate("Level1");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(ab.LoadTemplate("Level1"), level) << "parsed once per opening";
    EXPECT_EQ(level->SourceName(), (out.path / "level" / "Level1.json").string());
    ASSERT_NE(ab.LoadTemplate("pieces/Post"), nullptr);

    EXPECT_EQ(ab.LoadTemplate("Level9"), nullptr);
    EXPECT_TRUE(log.Has("bundle " + (out.path / "level").string() + " entry Level9.json: no such entry"));

    // Closing the bundle keeps what was loaded from it usable.
    ab.Close();
    // The shared pointer held by the test keeps the template alive; the closed archive refuses
    // even a name it loaded before.
    EXPECT_FALSE(ab.IsOpen());
    GameObject* root = level->Instantiate();
    EXPECT_EQ(root->name, "Level1");
    EXPECT_EQ(root->transform()->Find("Car")->gameObject->GetComponent<Label>()->text, "car");
    EXPECT_EQ(ab.LoadTemplate("Level1"), nullptr);
    EXPECT_TRUE(log.Contains("the bundle is not open"));
}

TEST_F(BundleTest, PackingIsReproducibleAndKeepsTheOldBundleOnAMalformedSource) {
    PackLevels();
    const std::string first = out.Read("level");
    // Given without the trailing separator that PackLevels appends, so equal bytes also show that
    // the spelling of the folder does not matter.
    ASSERT_TRUE(BundlePacker::Pack(src.path, out.path / "level").ok);
    EXPECT_EQ(out.Read("level"), first) << "same sources, same bytes";

    src.Write("Level2.json", "{ \"name\": ");
    BundlePackResult r = BundlePacker::Pack(src.path, out.path / "level");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find("Level2.json: malformed JSON"), std::string::npos) << r.message;
    EXPECT_EQ(out.Read("level"), first);
    int leftovers = 0;
    // Each comparison adds 0 or 1, so the sum counts the files other than the archive.
    for (auto& f : std::filesystem::directory_iterator(out.path)) leftovers += f.path().filename() != "level";
    EXPECT_EQ(leftovers, 0) << "no temporary files left behind";
}

TEST_F(BundleTest, AnEmptyOrMissingSourceMakesNoBundle) {
    PackLevels();
    TempDir empty;
    empty.Write("notes.md", "levels come later");
    // The first round removes the archive PackLevels made; the second starts with none and shows
    // that a missing folder is also a success with 0 entries.
    for (const auto& dir : {empty.path, empty.path / "missing"}) {
        BundlePackResult r = BundlePacker::Pack(dir, out.path / "level");
        EXPECT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.entries, 0);
        EXPECT_FALSE(std::filesystem::exists(out.path / "level")) << "a stale bundle is removed";
    }
}

TEST_F(BundleTest, MissingAndDamagedArchivesFailWithoutCrashing) {
    PackLevels();
    const std::string good = out.Read("level");
    BundleArchive ab;
    EXPECT_FALSE(ab.Open(out.path / "nothing"));
    EXPECT_TRUE(log.Has("bundle " + (out.path / "nothing").string() + ": no such file"));
    EXPECT_EQ(ab.LoadTemplate("Level1"), nullptr);

    // The first entry's data starts after its local header (30 bytes, then the
    // name and extra field whose lengths sit at 26 and 28): damage only that.
    auto u16 = [&](size_t at) { return size_t(uint8_t(good[at])) | size_t(uint8_t(good[at + 1])) << 8; };
    // u16 reads the low byte first, through uint8_t so that bytes above 127 do not turn negative.
    // The name Level1.json has 11 characters, so without an extra field the data would start at 30
    // + 11 + 0 = 41.
    const size_t dataAt = 30 + u16(26) + u16(28);
    std::string flipped = good;
    // XOR with a nonzero value changes a byte whatever it held.
    for (size_t i = 0; i < 4; ++i) flipped[dataAt + i] ^= 0x5A;
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty file", ""},
        {"not a zip", "this is not a zip archive at all, just text"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"tail cut", good.substr(0, good.size() - 10)},
        {"data damaged", flipped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the check at the end of the loop sees only this archive's
        // messages.
        log.Clear();
        out.Write("bad", c.bytes);
        BundleArchive bad;
        if (bad.Open(out.path / "bad")) {
            // Whatever opens must still refuse damaged entries rather than hand
            // out wrong bytes.
            for (const std::string& entry : bad.Entries()) {
                auto bytes = bad.ReadEntry(entry);
                if (bytes) {
                    EXPECT_TRUE(bytes->empty() || *bytes == kLevel || *bytes == R"({ "name": "Post" })");
                }
            }
            bad.LoadTemplate("Level1");
            bad.LoadTemplate("pieces/Post");
        }
        EXPECT_FALSE(log.Entries().empty()) << "the damage is reported";
    }

    out.Write("bad", flipped);
    BundleArchive damaged;
    // A zip keeps its directory after the entry data, so the flipped bytes leave it readable and
    // the fault appears only when the entry is read.
    ASSERT_TRUE(damaged.Open(out.path / "bad")) << "the directory is intact";
    EXPECT_EQ(damaged.ReadEntry("Level1.json"), std::nullopt);
    EXPECT_TRUE(log.Contains("entry Level1.json: damaged: "));
    EXPECT_NE(damaged.LoadTemplate("pieces/Post"), nullptr) << "the other entries still load";
}

TEST_F(BundleTest, PathForIsUnderStreamingAssets) {
    EXPECT_EQ(BundleArchive::PathFor("level"), FixtureRoot() / "StreamingAssets" / "AssetBundle" / "level");
}
