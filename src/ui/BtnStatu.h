#pragma once
// State of a chest button on the chest screen.
#include <cstdint>

enum class BtnStatu : int32_t {
    free = 0,    // opens without an ad
    needAd = 1,  // opening needs a watched rewarded ad
    hid = 2,     // already opened; its buttons are hidden
};
