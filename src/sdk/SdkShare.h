#pragma once
// The share entry that refreshes the sharing gate before each request.

#include <vector>

#include "sdk/ShareType.h"

class SdkShare {
public:
    static void CheckShare();
    static void EnterShare(int from);
    static void setMainGameAndBaseWithdrawThreshold(int mainGameID, double thresholdMoney, double money2Coin);
    static void setFissionGameWithIDs(const std::vector<int>& gameIDs);
    static void AddListener(const ShareAction& action);
    static void RemoveListener(const ShareAction& action);
};
