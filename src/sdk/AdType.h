#pragma once
// What the host reports about an ad, and the listener types of the facade.

#include "engine/core/Callback.h"

enum class AdType { AdShow = 0, AdReward = 1, AdClose = 2, AdFail = 3, AdClick = 4 };

const char* AdTypeName(AdType type);

// A listener of one ad position's host reports.
using AdAction = engine::Callback<AdType>;
// A listener of one remote content name; isCache tells whether the host
// answered from its cache.
using AbAction = engine::Callback<bool>;
