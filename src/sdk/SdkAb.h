#pragma once
// Remote switches read from the host's remote content: rating prompts
// ("rate"), the reward features ("eid", kept up to date by the SDK's own
// listener) and review mode ("audit_mode").

#include <string>

#include "sdk/AdType.h"
#include "sdk/Mgr.h"

class SdkAb {
public:
    static inline bool _allowGameFun = false;
    static inline AbAction _eidABCallback;  // absent until OnGameInit

    static void OnGameInit();
    static void ResetForTests();

    template <class T>
    static T GetFunAb(const std::string& serverName, const std::string& key, T defaultValue) {
        return Mgr::Instance().GetAb<T>(serverName, key, defaultValue);
    }
    static bool IsRateOpen();
    static bool AllowGameFun() { return _allowGameFun; }
    static void UpdateAllowGameFun();
    // Review mode; on when the host says nothing about it.
    static bool IsAuditMode();
    static void AddAbListener(const std::string& serverName, const AbAction& action);
    static void RemoveAbListener(const std::string& serverName, const AbAction& action);
};
