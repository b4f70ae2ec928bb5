/*
 * Moves the player's record between memory and the preferences, leaving the JSON itself to
 * GameDataDocument. Construction loads it through Init, and SaveData writes the whole record back.
 */
#include "app/LocalManage_61.h"

#include "app/GameDataDocument.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

using engine::Log;
using engine::PlayerPrefs;

LocalManage_61::LocalManage_61() : gameData(std::make_shared<GameData>()), ID("LocalData") {
    Init();
}

// Fills the existing object instead of replacing the pointer, so others who share `gameData` see
// the loaded values. Calling it again discards changes not yet passed to SaveData.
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
    // The record is usable but incomplete. The next SaveData would write start values over the
    // skipped entries, so the original text is kept first. With 25 faults, 20 are named and the
    // last line counts 5 more.
    if (!result.skipped.empty()) {
        PlayerPrefs::SetString(kBackupKey, text);
        PlayerPrefs::Save();
        // Every other entry was read; a record damaged all through names its first few faults.
        constexpr size_t kShown = 20;
        for (size_t i = 0; i < result.skipped.size() && i < kShown; ++i)
            Log::Error("LocalData: " + result.skipped[i] +
                       " (left at its start value or left out; the text was kept under " +
                       std::string(kBackupKey) + ")");
        if (result.skipped.size() > kShown)
            Log::Error("LocalData: " + std::to_string(result.skipped.size() - kShown) +
                       " more faults of the same kind");
    }
}

void LocalManage_61::SaveData() {
    PlayerPrefs::SetString(ID, GameDataDocument::Write(*gameData));
}

void LocalManage_61::DebugLogJson(const std::string& jsonText) {
    Log::Warning(jsonText);
}
