/*
 * Refused calls leave _lastTime alone, so repeated taps do not extend the wait.
 */
#include "sdk/QuickUtils.h"

#include <cmath>

#include "engine/core/Time.h"

bool QuickUtils::IsValid() {
    float now = engine::Time::unscaledTime();
    if (std::fabs(now - _lastTime) >= IntervalTime) {
        _lastTime = now;
        return true;
    }
    return false;
}
