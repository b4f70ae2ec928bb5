#include "localization/LocalizationEvent.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace {
[[noreturn]] void Raise(const char* message) {
    engine::Log::Error(message);
    throw LocalizationEventError(message);
}
}  // namespace

// The table holds one callback kind only, so the "different kind" failures of
// a table of mixed delegates cannot arise here; the compiler rules them out.

void LocalizationEvent::AddListener(LocalizationEventType eventType, CallBack callback) {
    dicEvents[eventType].push_back(std::move(callback));
}

void LocalizationEvent::RemoveListener(LocalizationEventType eventType, const CallBack& callback) {
    auto it = dicEvents.find(eventType);
    if (it == dicEvents.end()) Raise("移除失败，事件码为空");
    std::vector<CallBack>& list = it->second;
    if (list.empty()) Raise("移除失败，对应事件为空");
    auto last = std::find(list.rbegin(), list.rend(), callback);
    if (last != list.rend()) list.erase(std::next(last).base());
    if (list.empty()) dicEvents.erase(it);
}

void LocalizationEvent::BroadCast(LocalizationEventType eventType) {
    auto it = dicEvents.find(eventType);
    if (it == dicEvents.end()) return;
    // A copy: a label made or destroyed by a callback changes the list.
    std::vector<CallBack> callbacks = it->second;
    for (const CallBack& cb : callbacks) cb();
}
