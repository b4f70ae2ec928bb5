#pragma once
// The language-change notification: a small table of multicast callbacks by
// event type. Labels register when they are made and leave when destroyed.

#include <cstdint>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/core/Callback.h"

enum class LocalizationEventType : int32_t { ChangeLanguage = 0 };

// A callback without arguments; equal to another bound to the same owner and
// method, which is how a label finds its own registration again.
using CallBack = engine::Action;

// A misuse of the table (removing what was never added). Also written to the
// engine log as an error before it is thrown.
class LocalizationEventError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LocalizationEvent {
public:
    // The registrations of each type in the order added; an entry exists only
    // while it holds at least one callback.
    static inline std::map<LocalizationEventType, std::vector<CallBack>> dicEvents;

    static void AddListener(LocalizationEventType eventType, CallBack callback);
    // Drops the last registration equal to `callback`; throws
    // LocalizationEventError when the type has no entry.
    static void RemoveListener(LocalizationEventType eventType, const CallBack& callback);
    // Calls every registration of the type; one added or removed by a callback
    // takes effect from the next broadcast.
    static void BroadCast(LocalizationEventType eventType);
};
