#pragma once
// The kinds of share ("fission") callbacks and their listener type.

#include "engine/core/Callback.h"

enum class ShareType { RewardAnim = 0, IconAnim = 1, StateChage = 2 };

const char* ShareTypeName(ShareType type);

// (shareType, rewardType, rewardVal, animType, shareSwitchOpen, crossSwitchOpen, withdrawBalance)
using ShareAction = engine::Callback<ShareType, int, double, int, bool, bool, double>;
