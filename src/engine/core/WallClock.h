#pragma once
// The wall clock the game reads for dates (order deadlines, the day rollover).
// It follows the system clock unless a test or a replay sets it; in virtual
// mode it moves only when told to (the headless loop advances it per frame).

#include <cstdint>

#include "engine/core/DateTime.h"

namespace engine {

class WallClock {
public:
    int64_t UtcMillis() const;
    DateTime UtcNow() const { return DateTime::FromMillis(UtcMillis()); }
    // Local civil time of the current moment.
    DateTime Now() const;

    void UseSystemClock() { isVirtual = false; }
    void SetUtcMillis(int64_t ms) {
        isVirtual = true;
        virtualMs = ms;
    }
    // Sets the local civil time (converted with the fixed offset when one is set).
    void SetLocalNow(const DateTime& local);
    void Advance(double seconds);
    // The sub-millisecond remainder Advance carries, and a setter that restores
    // it with the time: an input replay puts the clock back exactly as recorded.
    double SubMillisecond() const { return carry; }
    void SetUtcMillis(int64_t ms, double subMillisecond) {
        SetUtcMillis(ms);
        carry = subMillisecond;
    }
    bool IsVirtual() const { return isVirtual; }
    // Fixed offset from UTC for local time; unset means the system's time zone.
    void SetFixedUtcOffsetMinutes(int minutes) {
        hasFixedOffset = true;
        fixedOffsetMinutes = minutes;
    }
    void ClearFixedUtcOffset() { hasFixedOffset = false; }

    int64_t LocalOffsetMillis(int64_t utcMs) const;

private:
    bool isVirtual = false;
    int64_t virtualMs = 0;
    double carry = 0;  // sub-millisecond remainder of Advance
    bool hasFixedOffset = false;
    int fixedOffsetMinutes = 0;
};

}  // namespace engine
