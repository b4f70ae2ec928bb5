#pragma once
// Holds the economy configuration read at boot from myUISJson.json. Every rule
// and screen of the reward economy and the localization read `config`.
//
// A document that cannot be read, cannot be parsed or breaks a consistency
// rule is reported at boot (each rule with its key) and leaves `isUsable`
// false: the reward features then stay off for the run and the game plays as
// a plain puzzle. The parsed tables are kept when only a rule is broken, so
// the UI texts still translate.

#include <string>
#include <string_view>
#include <vector>

#include "economy/ConfigProblem.h"
#include "economy/UIConfigData.h"

class MyUIJson {
public:
    static constexpr const char* kFileName = "myUISJson.json";

    static inline UIConfigData config;
    static inline bool isUsable = false;
    static inline std::vector<ConfigProblem> problems;

    // Reads myUISJson.json from the streaming assets into `config`.
    static void Init();
    // The same from a text; `source` names it in the log. Returns isUsable.
    static bool LoadFromText(std::string_view text, const std::string& source = kFileName);

    // The file's text, or "" after logging "error : " + path.
    static std::string ReadFromStreamAssets(const std::string& jsonFilePath);
    static std::string GetFilePathOfStreamingAssetsPath(const std::string& filePath);
};
