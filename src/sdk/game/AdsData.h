#pragma once
// The ad configuration, read once from the streaming assets. A file that is
// missing or broken is one logged error naming the file and the problem; what
// could be read is kept, the rest stays empty (no placement for it, and the
// ad manager lets a button asking for such an ad act at once).

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "sdk/game/AdsConfig.h"

class AdsData {
public:
    static constexpr const char* Path = "Config/AdsConfig.json";

    static AdsData& Instance();
    static void ResetForTests();

    // Parses configuration text; `problems` gets one "; "-separated description
    // of everything that was wrong (empty when the text was whole).
    static Ads Parse(const std::string& text, std::string& problems);
    static Ads Parse(const nlohmann::json& root, std::string& problems);

    Ads ads;

private:
    AdsData();
};
