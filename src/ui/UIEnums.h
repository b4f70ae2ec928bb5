#pragma once
// Screen identifiers, layers and close behaviours of the screen manager. The
// template of a screen is "UIPrefabs/" + its identifier's name, so the names
// are part of the asset layout.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class EUITYPE : int32_t {
    UITest = 0,
    UILoading_61 = 1,
    UIResult = 2,
    UIMain = 3,
    UIGame = 4,
    UIAgree_61 = 5,
    UISkinExchange_61 = 6,
    UISkinRules_61 = 7,
    UIInstructions_61 = 8,
    UIMorePieces_61 = 9,
    UIBonus_61 = 10,
    UICongrats_61 = 11,
    UIDiamond_61 = 12,
    UIDiamondMore_61 = 13,
    TestUi_61 = 14,
    UIEffect_61 = 15,
    UIWithdraw_61 = 16,
    UISet_61 = 17,
    UIChooseGame_61 = 18,
    UIOrderTip_61 = 19,
    UIGift_61 = 20,
    UIEnterID_61 = 21,
    UIGameTop_61 = 22,
    UIGift2_61 = 23,
    UIGuide_61 = 24,
    UIFiveStar_61 = 25,
    MainGamePanel = 26,
    SuccessPanel = 27,
    RetryPanel = 28,
};
inline constexpr int kEUITYPECount = 29;

enum class EUILEVELTYPE : int32_t { Hide = 0, Main = 1, Middle = 2, Tip = 3, Pop = 4 };
inline constexpr int kEUILEVELTYPECount = 5;

enum class EUIOUTTYPE : int32_t { Destroy = 0, Hide = 1 };

// The identifier's name ("UILoading_61"); "" for a value outside the enumeration.
std::string_view EUITYPEName(EUITYPE type);
std::string_view EUILEVELTYPEName(EUILEVELTYPE level);
std::string_view EUIOUTTYPEName(EUIOUTTYPE out);

// By name or by number text, as templates write them; nullopt when neither.
std::optional<EUITYPE> ParseEUITYPE(std::string_view text);
std::optional<EUILEVELTYPE> ParseEUILEVELTYPE(std::string_view text);
std::optional<EUIOUTTYPE> ParseEUIOUTTYPE(std::string_view text);
