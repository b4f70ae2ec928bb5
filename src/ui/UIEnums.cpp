/*
 * Converts the screen, layer and close enumerations to and from text. One table per enumeration
 * holds the names, and the position in the table is the enumerator's value, so both directions use
 * the same data. The public functions only cast and pass their table to the two templates, Name
 * for value to text and Parse for text to value.
 */
#include "ui/UIEnums.h"

#include <array>
#include <charconv>

namespace {
// The order must follow EUITYPE exactly, as entry 2, "UIResult", belongs to the value 2. A new
// screen needs its enumerator, the raised count and its name here; too many names do not compile,
// but too few leave empty entries at the end.
constexpr std::array<std::string_view, kEUITYPECount> kTypeNames{"UITest",
                                                                 "UILoading_61",
                                                                 "UIResult",
                                                                 "UIMain",
                                                                 "UIGame",
                                                                 "UIAgree_61",
                                                                 "UISkinExchange_61",
                                                                 "UISkinRules_61",
                                                                 "UIInstructions_61",
                                                                 "UIMorePieces_61",
                                                                 "UIBonus_61",
                                                                 "UICongrats_61",
                                                                 "UIDiamond_61",
                                                                 "UIDiamondMore_61",
                                                                 "TestUi_61",
                                                                 "UIEffect_61",
                                                                 "UIWithdraw_61",
                                                                 "UISet_61",
                                                                 "UIChooseGame_61",
                                                                 "UIOrderTip_61",
                                                                 "UIGift_61",
                                                                 "UIEnterID_61",
                                                                 "UIGameTop_61",
                                                                 "UIGift2_61",
                                                                 "UIGuide_61",
                                                                 "UIFiveStar_61",
                                                                 "MainGamePanel",
                                                                 "SuccessPanel",
                                                                 "RetryPanel"};
constexpr std::array<std::string_view, kEUILEVELTYPECount> kLevelNames{"Hide", "Main", "Middle", "Tip",
                                                                       "Pop"};
constexpr std::array<std::string_view, 2> kOutNames{"Destroy", "Hide"};

// Names are tried first and are case-sensitive, then the text is read as a decimal index. With the
// screen table both "UIResult" and "2" give 2, while "29" is out of range.
template <size_t N>
std::optional<int> Parse(std::string_view text, const std::array<std::string_view, N>& names) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == text) return static_cast<int>(i);
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end test rejects trailing characters such as "2x". Empty text and numbers too large for
    // int fail through ec.
    if (ec == std::errc() && end == text.data() + text.size() && v >= 0 && v < static_cast<int>(N)) return v;
    return std::nullopt;
}

// The range is tested before the cast to size_t, so a negative value cannot become a huge index.
template <size_t N>
std::string_view Name(int v, const std::array<std::string_view, N>& names) {
    return v >= 0 && v < static_cast<int>(N) ? names[static_cast<size_t>(v)] : std::string_view{};
}
}  // namespace

// The view points into the constant table, so it stays valid for the whole run.
std::string_view EUITYPEName(EUITYPE type) {
    return Name(static_cast<int>(type), kTypeNames);
}
std::string_view EUILEVELTYPEName(EUILEVELTYPE level) {
    return Name(static_cast<int>(level), kLevelNames);
}
std::string_view EUIOUTTYPEName(EUIOUTTYPE out) {
    return Name(static_cast<int>(out), kOutNames);
}

// Parse returns only indexes inside the table, and the enumerators run from 0 without gaps, so the
// cast gives a real screen.
std::optional<EUITYPE> ParseEUITYPE(std::string_view text) {
    if (auto v = Parse(text, kTypeNames)) return static_cast<EUITYPE>(*v);
    return std::nullopt;
}
std::optional<EUILEVELTYPE> ParseEUILEVELTYPE(std::string_view text) {
    if (auto v = Parse(text, kLevelNames)) return static_cast<EUILEVELTYPE>(*v);
    return std::nullopt;
}
// "Hide" is 1 here but 0 as a layer, so each enumeration needs its own table.
std::optional<EUIOUTTYPE> ParseEUIOUTTYPE(std::string_view text) {
    if (auto v = Parse(text, kOutNames)) return static_cast<EUIOUTTYPE>(*v);
    return std::nullopt;
}
