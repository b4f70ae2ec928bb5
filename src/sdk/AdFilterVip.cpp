/*
 * Blocks an ad while the VIP callback answers true; an empty callback blocks nothing.
 */
#include "sdk/AdFilterVip.h"

#include "sdk/AdPosition.h"
#include "sdk/SdkLog.h"

bool AdFilterVip::Filter(AdPosition& ad) {
    if (_isVip && _isVip()) {
        SdkLog::Log(ad.LogTag(), "is VIP,cannot LoadAd/Show");
        return false;
    }
    return true;
}
