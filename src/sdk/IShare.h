#pragma once
// An alternative share interface, straight on the host's share class. The share
// manager goes through the main bridge instead; this stays for builds whose host
// ships the share feature as its own class.

#include "sdk/ShareType.h"

class IShare {
public:
    virtual ~IShare() = default;
    virtual void OnGameInit() = 0;
    virtual void CheckShare() = 0;
    virtual void EnterShare(int from) = 0;
    virtual void SetShareAppSwitch(bool open) = 0;
    virtual void AddFissionAppListener(ShareAction action) = 0;
};
