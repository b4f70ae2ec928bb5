/*
 * Checks the storage cipher from three sides: exact cipher texts, rejection of damaged input, and
 * where the key comes from. The key is class-wide state in m_Key. SetKey replaces it at once,
 * while ReloadKey only makes the next Encrypt or Decrypt look it up again, in the environment,
 * then in the settings file, and failing both by making a new one. That is why the key tests call
 * Encrypt and ignore its result before they look at m_Key or the log.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UtilTestFixture.h"
#include "engine/core/Log.h"

using engine::LogCapture;

TEST_F(UtilTest, CipherMatchesOpenSslAndRoundTrips) {
    // These texts hold only for kTestKey and have to be made again if it changes. Padding is
    // always added: the 10 bytes of the first text get 6 more and fill one block, while the
    // 16-byte text gets a whole extra block, 32 bytes in all or 44 Base64 characters.
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {R"({"data":5})", "lJfbUcdrQblJg0q1Y1WhDw=="},
        {"Größe 車 — a text longer than one block, with \"quotes\"",
         "GidQIQZptlBCWQEM5+w9sL9voEdo/cxCmF03vn25iJ9sJLulXTIHaOTOjHher1p4DxOrVtW5gIHm84KCIocm9w=="},
        {"", "tUoE0E1/K6UxkdBCMD/WGw=="},                                      // padding only
        {"0123456789abcdef", "2pdiGPenGNcoJYDthYuZ6LVKBNBNfyulMZHQQjA/1hs="},  // a whole padding block
    };
    for (const auto& [plain, cipher] : vectors) {
        SCOPED_TRACE(plain);
        EXPECT_EQ(Crypto::Encrypt(plain), cipher);
        std::string back;
        EXPECT_TRUE(Crypto::TryDecrypt(cipher, back));
        EXPECT_EQ(back, plain);
    }
    EXPECT_EQ(Crypto::Decrypt("lJfbUcdrQblJg0q1Y1WhDw==\n"), R"({"data":5})")
        << "a trailing newline is not damage";
}

TEST_F(UtilTest, DamagedCipherTextIsALoggedFailure) {
    // The cases follow the order of the checks: Base64 form, block size, padding. "AAAAAAAAAAA="
    // is valid Base64 but decodes to 8 bytes, half a block. A last byte of 'X' is 88, more than a
    // block can hold as padding; a last byte of 02 promises two bytes of 02, but the one before it
    // is 03.
    const std::vector<std::tuple<std::string, std::string>> cases = {
        {"not base64!", "not Base64"},
        {"lJfbUcdrQblJg0q1Y1WhDw=", "not Base64"},   // length not a multiple of 4
        {"lJfb=cdrQblJg0q1Y1WhDw==", "not Base64"},  // padding inside
        {"lJfbUcdrQblJg0q1Y1Wh D==", "not Base64"},
        {"", "not whole 16-byte cipher blocks"},
        {"AAAAAAAAAAA=", "not whole 16-byte cipher blocks"},
        {"Etz0xkF1bxZkJD6DWKNHEg==", "padding check"},  // last byte 'X'
        {"D105BYOhKdoAIxerMyM2nQ==", "padding check"},  // ends 02 03 02
    };
    for (const auto& [text, problem] : cases) {
        SCOPED_TRACE(text);
        LogCapture log;
        // A marker value, so the test can tell an output that was emptied from one that was never
        // written.
        std::string plain = "untouched";
        EXPECT_FALSE(Crypto::TryDecrypt(text, plain));
        EXPECT_EQ(plain, "");
        EXPECT_TRUE(log.Contains(problem));
        // Decrypt reports failure as an empty string, which is also what an encrypted empty text
        // gives. Only the result of TryDecrypt tells the two apart.
        EXPECT_EQ(Crypto::Decrypt(text), "");
    }
}

TEST_F(UtilTest, KeyComesFromTheEnvironmentThenTheSettingsFile) {
    const std::string envKey = "ENV-KEY-0123456789-0123456789-ab";
    const std::string fileKey = "FILE-KEY-0123456789-0123456789-a";
    ASSERT_EQ(envKey.size(), 32u);
    ASSERT_EQ(fileKey.size(), 32u);
    // The newline makes the file 33 bytes, so it must be stripped before the length is checked.
    Write(data / "storage-key", fileKey + "\n");

    ::setenv(Crypto::kKeyEnv, envKey.c_str(), 1);
    Crypto::ReloadKey();
    Crypto::Encrypt("x");
    EXPECT_EQ(Crypto::m_Key, envKey);

    ::setenv(Crypto::kKeyEnv, "too-short", 1);
    Crypto::ReloadKey();
    // Starting the capture after ReloadKey still catches the message, because the key is read at
    // the next use.
    LogCapture log;
    Crypto::Encrypt("x");
    EXPECT_EQ(Crypto::m_Key, fileKey);
    EXPECT_TRUE(log.Contains("is 9 bytes, a storage key must be 32"));

    ::unsetenv(Crypto::kKeyEnv);
    // A refused key leaves the current one in force.
    EXPECT_FALSE(Crypto::SetKey("short"));
    EXPECT_EQ(Crypto::m_Key, fileKey);

    for (const auto& entry : log.Entries())
        for (const std::string& secret : {envKey, fileKey, std::string("too-short"), Crypto::m_Key})
            EXPECT_EQ(entry.text.find(secret), std::string::npos) << "the log shows a key: " << entry.text;
}

// A key file that is there but cannot be used (unreadable, or a key of the
// wrong length) shuts local storage rather than writing over what its real
// key encrypted under a key of this run's own; the file is left as it is.
TEST_F(UtilTest, AnUnusableKeyFileShutsLocalStorage) {
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        const char* message;
    } cases[] = {
        {"a folder", [](const auto& file) { std::filesystem::create_directory(file); },
         "exists but cannot be read (it is a folder)"},
        {"a short key", [](const auto& file) { Write(file, "a key of the wrong length\n"); },
         "is 25 bytes, a storage key must be 32; local storage is neither read nor written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = data / "storage-key";
        // The previous case left a folder or a file at this path, and either would spoil the setup
        // below.
        std::filesystem::remove_all(file);
        ASSERT_TRUE(Crypto::SetKey(kTestKey));
        LocalStorage::m_Cache.clear();
        // Stores a value under the good key first, so there is something on disk that a wrong
        // write would destroy.
        Util::Instance().SetItem("kept", 5);
        const std::string stored = Read(data / "ls_kept.json");
        c.make(file);
        Crypto::ReloadKey();
        LocalStorage::m_Cache.clear();
        LogCapture log;
        Util::Instance().SetItem("kept", 6);
        EXPECT_EQ(Read(data / "ls_kept.json"), stored) << "nothing written under a key of this run's own";
        EXPECT_TRUE(log.Contains(c.message));
        EXPECT_TRUE(log.Contains(file.string())) << "the error names the settings file";
        // The default comes back although a readable value was stored earlier: without a key the
        // file is not even tried.
        EXPECT_EQ(Util::Instance().GetItem("kept", -1), -1);
        EXPECT_EQ(Read(data / "ls_kept.json"), stored);
        EXPECT_EQ(Crypto::Encrypt("x"), "");
        if (std::filesystem::is_regular_file(file)) {
            EXPECT_EQ(Read(file), "a key of the wrong length\n")
                << "a person's settings file is never rewritten";
        }
        // Each comparison adds 0 or 1. SetItem, GetItem and Encrypt all needed the key above, yet
        // only one message may mention it.
        int said = 0;
        for (const auto& entry : log.Entries()) said += entry.text.find("storage key") != std::string::npos;
        EXPECT_EQ(said, 1) << "said once, not at every use";
    }
}

TEST_F(UtilTest, WithoutAKeySettingEachInstallationGetsItsOwn) {
    // The fixture unset the variable and wrote no settings file, so dropping kTestKey here leaves
    // no source for a key.
    Crypto::ReloadKey();
    std::string cipher = Crypto::Encrypt("hello");
    const std::string made = Crypto::m_Key;
    ASSERT_EQ(made.size(), 32u);
    EXPECT_NE(made, kTestKey);
    EXPECT_EQ(Read(data / "storage-key"), made + "\n");
    // Letters and digits only, so the key survives being kept as a line of text.
    EXPECT_EQ(made.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
              std::string::npos);
    // The next start reads the same key back, so what was stored stays readable.
    Crypto::ReloadKey();
    EXPECT_EQ(Crypto::Decrypt(cipher), "hello");
    EXPECT_EQ(Crypto::m_Key, made);
}
