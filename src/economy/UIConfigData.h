#pragma once
// The economy configuration document (myUISJson.json): the games one can
// redeem for, their items, the weight rows that choose chest items, the piece
// production steps, the daily queue figures and every UI text in 16 languages.
// Read once at boot; read-only afterwards except for the weight zeroing of
// completed items (WZManage_61::GetArrSkinId).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "economy/ConfigMap.h"
#include "economy/ConfigProblem.h"

// One game the player can redeem for.
struct SkinExchange {
    int id = 0;                 // equal to its key
    std::string CNName;         // localization key of the game's name
    std::string img;            // page background, under "UIRes/WZRes/"
    std::string btnImgS;        // tab, unselected, under "UIRes/WZRes/"
    std::string btnImgB;        // tab, selected, under "UIRes/WZRes/"
    std::string chooseGameImg;  // under "UIRes/WZRes/UiChooseGame/"
    std::string moneyImgS;      // under "UIRes/WZRes/money/"
    std::string moneyImgBig;    // under "UIRes/WZRes/money/"
    std::string tiXianIcon;     // order row, under "UIRes/WZRes/tiXian/"
    std::string tiXianIconB;    // order confirmation, under "UIRes/WZRes/tiXian/"
    int duiRat = 0;             // game currency per diamond order (twice that for a level order)
    int priority = 0;           // automatic choice fills games by ascending priority
};

// One item of a game, collected as pieces.
struct SkinExchangeChild {
    std::string title;      // equal to its key; pieces key in GameData::dicSkinCount; localization key
    std::string img;        // under "UIRes/WZRes/skin/"
    std::string content;    // localization key of the description; empty = row without description
    int type = 0;           // id of the game the item belongs to
    std::string piecesImg;  // under "UIRes/WZRes/pieces/"
    std::string grade;      // "S", "A" or "B"
};

// Chest-item weights for one range of the diamond balance.
struct SkinWeight {
    std::string rat;            // the row's range text; not read by the rules
    std::vector<int> arr_int;   // first chosen game, one weight per item in table order
    std::vector<int> arr2_int;  // second chosen game
    std::vector<int> arr3_int;  // third and any later chosen game
};

// How many pieces one reward gives, per grade.
struct SkinProductionWeight {
    std::string grade;
    std::string arrRang;                  // comma-separated count bounds b0 … bn
    std::string arrProduce;               // comma-separated piece amounts
    std::vector<std::string> arr_string;  // per count range, one weight per amount
};

// Queue figure of one day of a green order.
struct queue {
    int day = 0;  // days since the order turned green; equal to its key
    int queue1 = 0;
};

// One UI text in every language; the key is the English source text.
struct language {
    std::string English, Portuguese, Malaysian, Indonesia, Thailand, Vietnam, Spanish, Russian, French,
        German, Hindi, Japanese, Korean, Turkish, Arabic, Filipino;

    // Member names in document order.
    static constexpr std::array<std::string_view, 16> kColumns = {
        "English", "Portuguese", "Malaysian", "Indonesia", "Thailand", "Vietnam", "Spanish", "Russian",
        "French",  "German",     "Hindi",     "Japanese",  "Korean",   "Turkish", "Arabic",  "Filipino"};
    // The column by member name; nullptr for a name that is not one.
    const std::string* Column(std::string_view name) const;
    std::string* Column(std::string_view name);
};

class UIConfigData {
public:
    ConfigMap<int, ::SkinExchange> SkinExchange;
    std::vector<int> SkinExchangeKeyList = {1, 2, 3, 4, 5, 6};
    ConfigMap<std::string, ::SkinExchangeChild> SkinExchangeChild;
    std::vector<std::string> SkinExchangeChildKeyList = DefaultItemTitles();
    ConfigMap<std::string, ::SkinWeight> SkinWeight;
    std::vector<std::string> SkinWeightKeyList = {"0,0.6",    "0.6,0.7",    "0.7,0.8", "0.8,0.9",
                                                  "0.9,0.95", "0.95,0.999", "0.999,1"};
    ConfigMap<std::string, ::SkinProductionWeight> SkinProductionWeight;
    std::vector<std::string> SkinProductionWeightKeyList = {"S", "A", "B"};
    ConfigMap<int, ::queue> queue;
    std::vector<int> queueKeyList;
    ConfigMap<std::string, ::language> language;
    std::vector<std::string> languageKeyList;

    // The 30 item titles of the shipped document, five per game.
    static std::vector<std::string> DefaultItemTitles();

    // Parses a whole document into `out` (a fresh record: members the text
    // omits keep their defaults, unknown members are ignored). Every member of
    // the wrong type is one problem naming its path; false when there is any.
    static bool Parse(std::string_view text, UIConfigData& out, std::vector<ConfigProblem>& problems);

    // "0.1,0.5,2" into numbers, point as decimal separator whatever the
    // locale, blanks around a number allowed. False (and `out` partial) when a
    // part is not a number; the empty text is an empty list.
    static bool ParseNumbers(std::string_view text, std::vector<float>& out);
    // A weight-row key "lo,hi".
    static bool ParseRange(std::string_view text, float& lo, float& hi);
};
