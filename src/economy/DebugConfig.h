#pragma once
// The three debug switches of DebugConfig.json. A missing member is false.

#include <string>
#include <string_view>

struct DebugConfig {
    bool isWzForceOpen = false;    // reward features on even when the remote switch is off
    bool isRateForceOpen = false;  // the rating prompt's switch counts as on
    bool isTestForceBtn = false;   // debug panel and the order rows' debug buttons shown

    // Parses the document text; on an unreadable text or a member that is not
    // a bool, logs the error naming it and leaves that switch (or all) false.
    static DebugConfig FromText(std::string_view text, const std::string& source);
    std::string ToJson() const;
};
