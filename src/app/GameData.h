#pragma once
// The player's record: one per installation, shared by reference through
// App_61::gameData and changed in place by every subsystem. Field order is the
// order of the stored document.

#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"

enum class OrderEnum : int { red = 0, yellow = 1, green = 2, gray = 3 };

struct OrderData {
    double startTime = 0;  // OLE date the order entered its current state; 0 once expired
    OrderEnum state = OrderEnum::red;
    int hasAdCount = 0;  // red: ad total at placing; yellow: ads watched today
    float queueRat = 0;
    bool isLevel = false;
    // Seconds counted while the app runs. A double: a frame's time added to a
    // 32-bit float stops adding up once the sum is large (from 65536 s on a
    // 60 fps frame gains only 94 % of itself), which made a 24-hour countdown
    // run late or early with the frame rate. Stored as a plain JSON number.
    double hasTime = 0;
    bool operator==(const OrderData&) const = default;
};

struct SkinChildData {
    float count = 0;
    double startTime = 0;
    int hasAdCount = 0;
    bool operator==(const SkinChildData&) const = default;
};

class GameData {
public:
    GameData();
    // Sets every field to its start value; called once, by the constructor.
    void Rest();

    bool SoundEnabled;
    bool MusicEnabled;
    bool TapEnabled;
    int level;
    double isNextStr;
    int hasGuide;
    int money;
    bool hasAgree;
    std::vector<int> arrSelectSkinId;
    float jinBi;
    double zuanShi;
    int diamondMoreFreeCount;
    int giftCount;
    bool isFistLevelDiamond;
    int diamondBaoLiuCount;
    engine::OrderedMap<std::string, SkinChildData> dicSkinCount;
    engine::OrderedMap<int, std::vector<OrderData>> dicGameOrderData;
    float tiXianLevel;
    bool WZIsOpen;
    bool isMultiLanguage;
    std::vector<std::string> hasSendEvent;
    float allZuanShi;
    bool hasFiveStar;

    bool operator==(const GameData&) const = default;

    // The highest level a record holds: far past any player's, and far enough
    // below the int's end that raising it never overflows. A stored level
    // outside 0 .. kMaxLevel is damage and is read as the nearest end.
    static constexpr int kMaxLevel = 100000000;

    // Level setting the record starts tiXianLevel from (the economy's diamond_maxLevel).
    static float startTiXianLevel;
};
