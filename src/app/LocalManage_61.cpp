#include "app/LocalManage_61.h"

#include "app/GameDataDocument.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::Log;
using engine::PlayerPrefs;

LocalManage_61::LocalManage_61() : gameData(std::make_shared<GameData>()), ID("LocalData") {
    Init();
}

void LocalManage_61::Init() {
    if (!PlayerPrefs::HasKey(ID)) {
        *gameData = GameData();
        return;
    }
    std::string text = PlayerPrefs::GetString(ID);
    auto result = GameDataDocument::Read(text, *gameData);
    if (!result.valid) {
        // Keep the damaged text aside before anything can overwrite it.
        PlayerPrefs::SetString(kBackupKey, text);
        PlayerPrefs::Save();
        Log::Error("LocalData could not be read (" + result.error + "); the text was kept under " +
                   std::string(kBackupKey) + " and a new record started");
        *gameData = GameData();
        return;
    }
    if (!result.skipped.empty()) {
        PlayerPrefs::SetString(kBackupKey, text);
        PlayerPrefs::Save();
        for (auto& s : result.skipped)
            Log::Error("LocalData member kept its start value (" + s + "); the text was kept under " +
                       std::string(kBackupKey));
    }
}

void LocalManage_61::SaveData() {
    PlayerPrefs::SetString(ID, GameDataDocument::Write(*gameData));
}

void LocalManage_61::DebugLogJson(const std::string& jsonText) {
    Log::Warning(jsonText);
}
