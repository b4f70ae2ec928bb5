#pragma once
// The cipher of the local-storage files: AES-256 in ECB mode with PKCS#7
// padding, carried as Base64 text. ECB is what the existing files use, so it
// stays; it hides values from a casual look, it is not tamper-proof.
//
// The key is configuration, never part of the program. It is taken, on first
// use, from the first of:
//   1. the environment variable SLOTDRIFT_STORAGE_KEY,
//   2. the settings file "storage-key" in the data directory,
//   3. a random key made for this installation and written to "storage-key".
// A key must be exactly 32 bytes. A wrong one in the environment is a logged
// error and the next source is used; a settings file that cannot be read or
// holds a key of the wrong length is a logged error and shuts local storage
// (nothing read or written) until it is fixed, so nothing is stored under a
// key the next run would not know. The key itself never appears in the log.

#include <string>

class Crypto {
public:
    static constexpr size_t kKeyBytes = 32;
    static constexpr const char* kKeyEnv = "SLOTDRIFT_STORAGE_KEY";
    static constexpr const char* kKeyFile = "storage-key";

    // The key bytes (UTF-8 of the key text); loaded on first use.
    static std::string m_Key;

    // Base64 of the cipher text; empty (after a logged error) when the key is unusable.
    static std::string Encrypt(const std::string& toEncrypt);
    // The plain text; empty after a logged error when the input is not Base64,
    // not whole cipher blocks, or fails the padding check (wrong key, damage).
    static std::string Decrypt(const std::string& toDecrypt);
    // As Decrypt, telling failure apart from an empty plain text.
    static bool TryDecrypt(const std::string& toDecrypt, std::string& plain);

    // Uses `key` from now on; false (logged, key unchanged) when it is not 32 bytes.
    static bool SetKey(const std::string& key);
    // Forgets the key so the next use looks it up again (after the data
    // directory or the settings changed).
    static void ReloadKey();

    static std::string Base64Encode(const std::string& bytes);
    // False when `text` is not canonical Base64 (surrounding whitespace is allowed).
    static bool Base64Decode(const std::string& text, std::string& bytes);

private:
    static bool EnsureKey();
    static bool keyLoaded;
    static bool keyRefused;  // the key file exists but is unusable: storage stays shut
};
