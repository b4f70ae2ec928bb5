#include "util/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

std::string Crypto::m_Key;
bool Crypto::keyLoaded = false;
bool Crypto::keyRefused = false;

namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

bool IsBase64Char(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// 32 characters from an alphabet of 62: about 190 bits, and the key file
// stays plain printable text a person can copy.
bool MakeInstallKey(std::string& key) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    key.clear();
    while (key.size() < Crypto::kKeyBytes) {
        unsigned char buf[64];
        if (RAND_bytes(buf, sizeof buf) != 1) return false;
        for (unsigned char b : buf)
            if (b < 248 && key.size() < Crypto::kKeyBytes) key.push_back(alphabet[b % 62]);  // no modulo bias
    }
    return true;
}

}  // namespace

bool Crypto::SetKey(const std::string& key) {
    if (key.size() != kKeyBytes) {
        engine::Log::Error("Crypto: a storage key must be " + std::to_string(kKeyBytes) +
                           " bytes, this one is " + std::to_string(key.size()));
        return false;
    }
    m_Key = key;
    keyLoaded = true;
    return true;
}

void Crypto::ReloadKey() {
    m_Key.clear();
    keyLoaded = false;
    keyRefused = false;
}

bool Crypto::EnsureKey() {
    if (keyLoaded) return true;
    const std::string wrongLength = " bytes, a storage key must be " + std::to_string(kKeyBytes);

    if (const char* env = std::getenv(kKeyEnv); env && *env) {
        std::string key = env;
        if (key.size() == kKeyBytes) return SetKey(key);
        if (!keyRefused)  // said once while a refused key file keeps storage shut
            engine::Log::Error(std::string("Crypto: the storage key in ") + kKeyEnv + " is " +
                               std::to_string(key.size()) + wrongLength + "; ignoring it");
    }

    const std::filesystem::path file = engine::Paths::DataDir() / kKeyFile;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        const int openError = errno;
        if (!in || std::filesystem::is_directory(file, ec)) {
            // The files in local storage were written under that key: a key of
            // this run's own would write over them with text no later run can
            // read. Nothing is read or written until the file can be read.
            if (!keyRefused)
                engine::Log::Error(
                    "Crypto: the storage key file " + file.string() + " exists but cannot be read (" +
                    (in ? std::string("it is a folder") : std::string(std::strerror(openError))) +
                    "); local storage is neither read nor written until it can be");
            keyRefused = true;
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        // A trailing newline from an editor is not part of the key.
        std::string key = text.str();
        while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
        if (in && key.size() == kKeyBytes) return SetKey(key);
        // A key of this run's own would write the local-storage files under a
        // key no later run knows, over what the intended key encrypted; the
        // file is a person's setting, so it is never rewritten either. Nothing
        // is read or written until it holds a key of the right length.
        if (!keyRefused)
            engine::Log::Error("Crypto: the storage key in " + file.string() + " is " +
                               std::to_string(key.size()) + wrongLength +
                               "; local storage is neither read nor written until the file holds one (or " +
                               kKeyEnv + " is set)");
        keyRefused = true;
        return false;
    }

    std::string key;
    if (!MakeInstallKey(key)) {
        engine::Log::Error("Crypto: no random source for a storage key");
        return false;
    }
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string why;
    if (!engine::AtomicWriteFile(file, key + "\n", &why))
        engine::Log::Error("Crypto: cannot store the new storage key in " + file.string() + " (" + why +
                           "); local storage will not persist");
    else
        engine::Log::Info("Crypto: made a new storage key in " + file.string());
    return SetKey(key);
}

std::string Crypto::Base64Encode(const std::string& bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int n =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(n < 0 ? 0 : static_cast<size_t>(n));
    return out;
}

bool Crypto::Base64Decode(const std::string& input, std::string& bytes) {
    // EVP_DecodeBlock skips whitespace inside, ignores nothing else and
    // reports padding as zero bytes; check the shape first so that damage is
    // caught here, not later as a mysterious padding failure.
    std::string text = Trim(input);
    if (text.size() % 4 != 0) return false;
    size_t pad = 0;
    if (!text.empty() && text.back() == '=') ++pad;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++pad;
    for (size_t i = 0; i < text.size() - pad; ++i)
        if (!IsBase64Char(static_cast<unsigned char>(text[i]))) return false;
    bytes.assign(3 * (text.size() / 4), '\0');
    if (text.empty()) return true;
    int n =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0 || static_cast<size_t>(n) < pad) return false;
    bytes.resize(static_cast<size_t>(n) - pad);
    return true;
}

std::string Crypto::Encrypt(const std::string& toEncrypt) {
    if (!EnsureKey()) return "";
    CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    std::string out(toEncrypt.size() + 16, '\0');
    int len = 0, tail = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (!ctx ||
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr,
                           reinterpret_cast<const unsigned char*>(m_Key.data()), nullptr) != 1 ||
        EVP_EncryptUpdate(ctx.get(), o, &len, reinterpret_cast<const unsigned char*>(toEncrypt.data()),
                          static_cast<int>(toEncrypt.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), o + len, &tail) != 1) {
        engine::Log::Error("Crypto: encryption failed");
        return "";
    }
    out.resize(static_cast<size_t>(len + tail));
    return Base64Encode(out);
}

bool Crypto::TryDecrypt(const std::string& toDecrypt, std::string& plain) {
    plain.clear();
    std::string cipher;
    if (!Base64Decode(toDecrypt, cipher)) {
        engine::Log::Error("Crypto: the stored text is not Base64");
        return false;
    }
    if (cipher.empty() || cipher.size() % 16 != 0) {
        engine::Log::Error("Crypto: the stored data is " + std::to_string(cipher.size()) +
                           " bytes, not whole 16-byte cipher blocks");
        return false;
    }
    if (!EnsureKey()) return false;
    CipherCtx ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    std::string out(cipher.size() + 16, '\0');
    int len = 0, tail = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (!ctx ||
        EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr,
                           reinterpret_cast<const unsigned char*>(m_Key.data()), nullptr) != 1 ||
        EVP_DecryptUpdate(ctx.get(), o, &len, reinterpret_cast<const unsigned char*>(cipher.data()),
                          static_cast<int>(cipher.size())) != 1) {
        engine::Log::Error("Crypto: decryption failed");
        return false;
    }
    if (EVP_DecryptFinal_ex(ctx.get(), o + len, &tail) != 1) {
        engine::Log::Error("Crypto: the stored data failed the padding check (wrong key or damaged data)");
        return false;
    }
    out.resize(static_cast<size_t>(len + tail));
    plain = std::move(out);
    return true;
}

std::string Crypto::Decrypt(const std::string& toDecrypt) {
    std::string plain;
    TryDecrypt(toDecrypt, plain);
    return plain;
}
