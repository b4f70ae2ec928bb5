#pragma once
// A one-second repeat guard for buttons that reach the host.

class QuickUtils {
public:
    static constexpr float IntervalTime = 1.0f;
    static inline float _lastTime = 0;

    // True (and remembers now) when the unscaled time is at least IntervalTime
    // away from the last accepted call, in either direction.
    static bool IsValid();
};
