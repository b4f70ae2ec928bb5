#pragma once
// The reward features forced on or off (the debug panel's switch, the level
// tools' plain flow), unset otherwise. One value, read by the economy's switch
// and by the level flow alike, so the two can never disagree about it.

#include <optional>

struct RewardSwitch {
    static inline std::optional<bool> forced;
};
