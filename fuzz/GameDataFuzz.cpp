// The player's record as stored under "LocalData": the document reader on its
// own (with a write/read round trip that must be lossless), then the save
// store's boot path over a preference store holding the same text.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "app/GameDataDocument.h"
#include "app/LocalManage_61.h"
#include "engine/prefs/PlayerPrefs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Init();
    engine::PlayerPrefs::Store().Open(fuzzsupport::ScratchDir() / "prefs.json");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = fuzzsupport::Text(data, size);

    GameData record;
    auto result = GameDataDocument::Read(text, record);
    if (result.valid) {
        // Whatever was read must be written in a form that reads back to itself.
        std::string written = GameDataDocument::Write(record);
        GameData again;
        auto back = GameDataDocument::Read(written, again);
        FUZZ_CHECK(back.valid);
        FUZZ_CHECK(back.skipped.empty());
        FUZZ_CHECK(GameDataDocument::Write(again) == written);
    }

    // The boot path: a damaged record is kept aside, a new one started.
    auto& store = engine::PlayerPrefs::Store();
    store.DeleteAll();
    store.SetString("LocalData", text);
    LocalManage_61 manage;
    FUZZ_CHECK(manage.gameData != nullptr);
    manage.SaveData();
    GameData saved;
    FUZZ_CHECK(GameDataDocument::Read(store.GetString("LocalData"), saved).valid);
    return 0;
}
