// The preference file as the store finds it on disk: any bytes must open to a
// usable store (a damaged file moved aside), and what it then saves must open
// again to the same values.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {
bool SameValue(const engine::PrefsStore::Value& a, const engine::PrefsStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (auto* fa = std::get_if<float>(&a)) {
        float fb = std::get<float>(b);
        return (std::isnan(*fa) && std::isnan(fb)) || *fa == fb;
    }
    return a == b;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto dir = fuzzsupport::ScratchDir() / "prefs";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto file = dir / "prefs.json";
    fuzzsupport::WriteFile(file, fuzzsupport::Text(data, size));

    engine::PrefsStore store;
    store.Open(file);
    auto values = store.Values();
    store.SetInt("fuzz.touch", 1);  // a save only writes a changed store
    store.DeleteKey("fuzz.touch");
    if (!store.Save()) return 0;

    engine::PrefsStore reread;
    reread.Open(file);
    FUZZ_CHECK(reread.Values().size() == values.size());
    for (auto& [key, value] : values) {
        auto it = reread.Values().find(key);
        FUZZ_CHECK(it != reread.Values().end());
        FUZZ_CHECK(SameValue(it->second, value));
    }
    return 0;
}
