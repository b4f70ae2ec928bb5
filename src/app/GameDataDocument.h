#pragma once
// The stored form of the player's record: one JSON object without indentation,
// the 23 fields in declaration order. Numbers with a fraction are written in
// the shortest form that reads back to the same value, with at least one
// decimal place; maps are objects with text keys.

#include <string>
#include <vector>

#include "app/GameData.h"

class GameDataDocument {
public:
    static std::string Write(const GameData& data);

    struct ReadResult {
        bool valid = false;                // the text was a JSON object
        std::string error;                 // why it was not
        std::vector<std::string> skipped;  // members ignored for a wrong shape ("name: reason")
    };
    // Builds `data` anew with its start values, then lets every member present
    // overwrite its field. Members of the wrong shape keep their start value
    // and are listed in `skipped`; unknown members are ignored.
    static ReadResult Read(const std::string& text, GameData& data);
};
