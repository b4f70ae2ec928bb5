#pragma once
// The save store: keeps the player's record as one JSON document under the
// preference key "LocalData".

#include <memory>
#include <string>

#include "app/GameData.h"

class LocalManage_61 {
public:
    LocalManage_61();

    std::shared_ptr<GameData> gameData;

    void Init();
    void SaveData();
    // Any value as JSON text on the warning log.
    static void DebugLogJson(const std::string& jsonText);

    // Key under which a stored text that could not be read is kept, so the
    // only copy of a damaged record is never overwritten by the next save.
    static constexpr const char* kBackupKey = "LocalData_unreadable";

private:
    std::string ID;
};
