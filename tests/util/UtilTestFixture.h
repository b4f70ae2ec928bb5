#pragma once
// Points the data directory and the content root at a fresh temporary folder,
// installs a known storage key and empties the class-wide caches.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Paths.h"
#include "util/Crypto.h"
#include "util/LocalStorage.h"
#include "util/Util.h"

// 32 bytes; the expected cipher texts in the tests were made with
//   openssl enc -aes-256-ecb -K $(printf %s "$KEY" | xxd -p -c 64) -base64 -A
inline const std::string kTestKey = "SlotDriftTestKey-0123456789abcde";

class UtilTest : public ::testing::Test {
protected:
    std::filesystem::path root, data, assets;
    std::filesystem::path savedData, savedContent;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "sd-util-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        data = root / "data";
        assets = root / "content" / "StreamingAssets";
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(assets);
        savedData = engine::Paths::DataDir();
        savedContent = engine::Paths::ContentRoot();
        engine::Paths::SetDataDir(data);
        engine::Paths::SetContentRoot(root / "content");
        ::unsetenv(Crypto::kKeyEnv);
        ASSERT_TRUE(Crypto::SetKey(kTestKey));
        LocalStorage::m_Cache.clear();
        Util::Instance().m_ConfigDataDictionary.clear();
    }
    void TearDown() override {
        engine::Paths::SetDataDir(savedData);
        engine::Paths::SetContentRoot(savedContent);
        ::unsetenv(Crypto::kKeyEnv);
        Crypto::ReloadKey();
        LocalStorage::m_Cache.clear();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void Write(const std::filesystem::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
};
