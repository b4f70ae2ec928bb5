/*
 * Pins down how the in-memory cache and the encrypted ls_<key>.json files work together. A read
 * asks the cache, then the file, then falls back to the default; a write goes to the file, and to
 * the cache only when the key has been read before. The tests change files behind the store's
 * back, or clear m_Cache as a restart would, to see which layer answered.
 */
#include <gtest/gtest.h>

#include "UtilTestFixture.h"
#include "engine/core/Log.h"

using engine::LogCapture;

namespace {
struct Profile {
    std::string name;
    int level = 0;
    std::vector<double> times;
    bool operator==(const Profile&) const = default;
};
// Has to stand in the same namespace as Profile, because the JSON library finds the generated
// functions through the type's namespace. A field missing from the JSON takes its value from a
// default-made Profile.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Profile, name, level, times)
}  // namespace

TEST_F(UtilTest, FirstReadOfAMissingKeyStoresTheDefault) {
    // The read itself creates the file: a missing key is stored with its default, 5, wrapped in an
    // object under "data".
    EXPECT_EQ(Util::Instance().GetItem("coins", 5), 5);
    auto file = data / "ls_coins.json";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(Crypto::Decrypt(Read(file)), R"({"data":5})");
    EXPECT_EQ(Read(file), "lJfbUcdrQblJg0q1Y1WhDw==");
}

TEST_F(UtilTest, CachedValueWinsOverAChangedFile) {
    auto& util = Util::Instance();
    util.SetItem("coins", 7);
    // This read is what puts the key into the cache. Without it the next one would go to the file
    // and return 99.
    EXPECT_EQ(util.GetItem("coins", 0), 7);
    Write(data / "ls_coins.json", Crypto::Encrypt(R"({"data":99})"));
    EXPECT_EQ(util.GetItem("coins", 0), 7);
    std::filesystem::remove(data / "ls_coins.json");
    EXPECT_EQ(util.GetItem("coins", 0), 7);
    // Once read, a key's writes go through the cache as well.
    util.SetItem("coins", 8);
    EXPECT_EQ(util.GetItem("coins", 0), 8);
    EXPECT_EQ(Crypto::Decrypt(Read(data / "ls_coins.json")), R"({"data":8})");
}

TEST_F(UtilTest, SetOfAnUnreadKeyWritesTheFileButNotTheCache) {
    auto& util = Util::Instance();
    util.SetItem("name", "Ana");
    EXPECT_EQ(LocalStorage::m_Cache.count("name"), 0u);
    EXPECT_EQ(Crypto::Decrypt(Read(data / "ls_name.json")), R"({"data":"Ana"})");
    // The file now says otherwise: the next read must go to it.
    Write(data / "ls_name.json", Crypto::Encrypt(R"({"data":"Bea"})"));
    EXPECT_EQ(util.GetItem("name", "none"), "Bea");
    EXPECT_EQ(LocalStorage::m_Cache.count("name"), 1u);
}

TEST_F(UtilTest, EveryKindOfValueReadsBackFromItsFile) {
    auto& util = Util::Instance();
    const Profile profile{"Zoë \"Z\" 車", 12, {0.1, 1e-300, -2.5}};
    util.SetItem("text", std::string("line\nbreak 🚗"));
    util.SetItem("empty", "");
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would have
    // a wider type.
    util.SetItem("int", -2147483647 - 1);
    util.SetItem("double", 0.1);
    util.SetItem("flag", true);
    util.SetItem("profile", profile);
    // The library keeps object keys sorted, so level comes before name although the struct
    // declares them the other way round.
    EXPECT_EQ(Crypto::Decrypt(Read(data / "ls_profile.json")),
              R"({"level":12,"name":"Zoë \"Z\" 車","times":[0.1,1e-300,-2.5]})")
        << "objects are stored as themselves, not wrapped";
    EXPECT_EQ(Crypto::Decrypt(Read(data / "ls_flag.json")), R"({"data":true})");

    // Forces the reads below to go to the files. Each default differs from the stored value, so a
    // silent fallback would fail the test.
    LocalStorage::m_Cache.clear();
    EXPECT_EQ(util.GetItem("text", ""), "line\nbreak 🚗");
    EXPECT_EQ(util.GetItem("empty", "x"), "");
    EXPECT_EQ(util.GetItem("int", 0), -2147483647 - 1);
    EXPECT_EQ(util.GetItem("double", 0.0), 0.1);
    EXPECT_EQ(util.GetItem("flag", false), true);
    EXPECT_EQ(util.GetItem("profile", Profile{}), profile);
}

TEST_F(UtilTest, UnreadableStoredValuesAnswerTheDefaultAndStayOnDisk) {
    auto& util = Util::Instance();
    // Each entry passes the checks that the ones above it fail: Base64, padding, block size, JSON,
    // the "data" member, its type. The numbers lie one past either end of a 32-bit int, and 1.5
    // must be refused rather than cut to 1.
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"not base64", "this is not base64!"},
        {"bad padding", "Etz0xkF1bxZkJD6DWKNHEg=="},
        {"half a block", "AAAAAAAAAAA="},
        {"not json", Crypto::Encrypt("{\"data\":")},
        {"wrong shape", Crypto::Encrypt(R"({"value":3})")},
        {"wrong type", Crypto::Encrypt(R"({"data":"three"})")},
        {"past an int", Crypto::Encrypt(R"({"data":2147483648})")},
        {"below an int", Crypto::Encrypt(R"({"data":-2147483649})")},
        {"a fraction", Crypto::Encrypt(R"({"data":1.5})")},
    };
    for (const auto& [what, content] : damaged) {
        SCOPED_TRACE(what);
        // Keeps the outcome of one case from answering the next.
        LocalStorage::m_Cache.clear();
        Write(data / "ls_n.json", content);
        LogCapture log;
        EXPECT_EQ(util.GetItem("n", 42), 42);
        EXPECT_FALSE(log.Entries().empty());
        EXPECT_TRUE(log.Contains("ls_n.json"));
        // Unlike a missing key, a damaged one does not get the default written over it.
        EXPECT_EQ(Read(data / "ls_n.json"), content) << "a value that may be readable under its key is kept";
    }

    // Written under another key: unreadable here, readable again under its own.
    util.SetItem("other", 3);
    ASSERT_TRUE(Crypto::SetKey("another-key-of-32-bytes-00000000"));
    LocalStorage::m_Cache.clear();
    {
        LogCapture log;
        EXPECT_EQ(util.GetItem("other", -1), -1);
        EXPECT_FALSE(log.Entries().empty());
    }
    ASSERT_TRUE(Crypto::SetKey(kTestKey));
    LocalStorage::m_Cache.clear();
    // Getting 3 back also proves that the failed read above did not store its default of -1.
    EXPECT_EQ(util.GetItem("other", -1), 3);
}

TEST_F(UtilTest, KeysThatWouldNameAnotherPathAreRefused) {
    auto& util = Util::Instance();
    // With the ls_ prefix, "../escape" would go through a folder named "ls_..". The explicit
    // length 5 keeps the zero byte in the last key; without it the string would end at "nul", a
    // valid name.
    for (const std::string& key :
         std::vector<std::string>{"../escape", "a/b", "a\\b", std::string("nul\0x", 5)}) {
        SCOPED_TRACE(key);
        LogCapture log;
        util.SetItem(key, 1);
        EXPECT_EQ(util.GetItem(key, 2), 2);
        EXPECT_TRUE(log.Contains("cannot be a file name"));
    }
    EXPECT_FALSE(std::filesystem::exists(root / "escape.json"));
    EXPECT_FALSE(std::filesystem::exists(data / "ls_.."));
    std::vector<std::string> names;
    // Walks the whole temporary folder, not just data, so a file that landed one level up is found
    // too.
    for (auto& e : std::filesystem::recursive_directory_iterator(root)) names.push_back(e.path().string());
    EXPECT_EQ(
        std::count_if(names.begin(), names.end(), [](auto& n) { return n.find("ls_") != std::string::npos; }),
        0);
}
