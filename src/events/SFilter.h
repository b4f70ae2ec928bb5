#pragma once
// One rule of a filtered emission ("name:Car*"): a pattern with an optional "*"
// at its start, its end or both. A "*" anywhere else is dropped from the value
// and leaves a rule that matches nothing, which is how the game has always read
// such patterns.

#include <string>
#include <string_view>

struct SFilter {
    std::string value;      // the pattern without any "*"
    bool starts = false;    // pattern ends with "*": text must start with value
    bool ends = false;      // pattern starts with "*": text must end with value
    bool contains = false;  // both: text must contain value
    bool exact = false;     // no "*": text must equal value

    static SFilter FromPattern(std::string_view pattern);
    // The first test that applies: exact, contains, starts, ends.
    bool Matches(std::string_view text) const;
};
