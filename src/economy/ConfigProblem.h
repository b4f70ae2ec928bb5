#pragma once
// One reason the economy configuration cannot be used: the rule it breaks and
// the key (or member path) that breaks it, so the boot log points at the entry
// to fix.

#include <string>

struct ConfigProblem {
    std::string rule;    // one of ConfigRule; tests match on it
    std::string key;     // the offending key or member path
    std::string detail;  // what was found, for the reader of the log

    std::string Text() const {
        return "rule \"" + rule + "\" broken by \"" + key + "\"" + (detail.empty() ? "" : ": " + detail);
    }
};

// The wording of every rule a document is checked against.
namespace ConfigRule {
inline constexpr const char* Readable = "the document is a readable JSON object";
inline constexpr const char* MemberType = "every member has its documented type";
inline constexpr const char* MapKey = "an int-keyed table is keyed by whole numbers";
inline constexpr const char* KeyEqualsId = "a record's own key member equals its table key";
inline constexpr const char* GameListed = "every SkinExchangeKeyList entry is a key of SkinExchange";
inline constexpr const char* GameHasItems = "every game that can be chosen has at least one item";
inline constexpr const char* ItemGrade = "every item's grade is S, A or B and has a SkinProductionWeight row";
inline constexpr const char* WeightKeyListed = "every key of SkinWeightKeyList is a key of SkinWeight";
inline constexpr const char* WeightKeyForm = "a weight-row key is two decimal numbers lo,hi with lo < hi";
inline constexpr const char* WeightKeysCover = "the weight-row keys cover the ratios 0 to 1 without gaps";
inline constexpr const char* WeightListLength =
    "no weight list is longer than the item list of a game that can stand at its position";
inline constexpr const char* ProductionNumbers = "arrRang, arrProduce and arr_string hold decimal numbers";
inline constexpr const char* ProductionShape =
    "arrRang has one bound more than arr_string has rows, and every row has one weight per arrProduce amount";
inline constexpr const char* WeightsDraw =
    "every weight is 0 or more and every weight list has a weight above 0, so a draw can pick";
inline constexpr const char* GamePays = "every game pays at least 1 of its currency per order (duiRat)";
}  // namespace ConfigRule
