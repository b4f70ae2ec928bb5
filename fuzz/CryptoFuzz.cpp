// Local-storage cipher text: Base64 and AES decoding of any stored text, the
// same text read as a local-storage file of each kind the game keeps, and
// encrypt/decrypt round trips of the input as plain text.

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Paths.h"
#include "util/Crypto.h"
#include "util/LocalStorage.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Init();
    Crypto::SetKey("0123456789abcdef0123456789abcdef");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = fuzzsupport::Text(data, size);

    std::string plain;
    Crypto::TryDecrypt(text, plain);
    std::string bytes;
    if (Crypto::Base64Decode(text, bytes)) FUZZ_CHECK(Crypto::Base64Encode(bytes).size() % 4 == 0);

    std::string cipher = Crypto::Encrypt(text);
    FUZZ_CHECK(!cipher.empty());
    std::string back;
    FUZZ_CHECK(Crypto::TryDecrypt(cipher, back));
    FUZZ_CHECK(back == text);

    // The input as the content of stored files: raw, and as cipher text whose
    // plain text is the input (so the JSON decoding sees it too).
    for (const std::string& stored : {text, cipher}) {
        fuzzsupport::WriteFile(engine::Paths::DataDir() / "ls_fuzz.json", stored);
        LocalStorage::m_Cache.clear();
        LocalStorage::ReadItem<int>("fuzz", 0, false);
        LocalStorage::ReadItem<std::string>("fuzz", "", false);
        LocalStorage::ReadItem<float>("fuzz", 0.f, false);
        LocalStorage::ReadItem<std::map<std::string, int>>("fuzz", {}, true);
        LocalStorage::ReadItem<nlohmann::json>("fuzz", {}, true);
    }
    return 0;
}
