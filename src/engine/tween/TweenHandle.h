#pragma once
// A tween reference that is safe to keep: slot index plus a serial number that
// is unique for the whole run, so a handle to a killed (and recycled) tween
// reads as none instead of reaching another tween. Every call is a no-op on a
// stale handle.

#include <cstdint>

namespace engine {

class Tween;

struct TweenHandle {
    uint32_t slot = 0;
    uint64_t serial = 0;  // 0: none

    TweenHandle() = default;
    TweenHandle(std::nullptr_t) {}
    TweenHandle(uint32_t s, uint64_t n) : slot(s), serial(n) {}
    TweenHandle(const Tween* tween);  // implicit: `TweenHandle h = DOMove(...)->SetEase(...)`

    // The tween while it is active, else nullptr.
    Tween* Get() const;
    Tween* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const TweenHandle& o) const { return serial == o.serial && slot == o.slot; }

    bool IsActive() const { return Get() != nullptr; }
    // A tween was assigned, whether or not it still runs (the phone engine's
    // "reference is not null" test, which stays true after the tween ends).
    bool IsSet() const { return serial != 0; }
    bool IsPlaying() const;
    void Kill(bool complete = false) const;
    void Complete() const;
    void Pause() const;
    void Play() const;
    void Restart() const;
    float Elapsed(bool includeLoops = true) const;
    float Duration(bool includeLoops = true) const;
    void Reset() { *this = {}; }
};

}  // namespace engine
