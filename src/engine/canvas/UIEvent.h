#pragma once
// A list of listeners the widgets invoke (a button's onClick, an input
// field's onEndEdit...). Listeners added while it runs wait for the next
// Invoke; one removed while it runs is still called this time.

#include <algorithm>
#include <vector>

#include "engine/core/Callback.h"

namespace engine {

template <class... Args>
class UIEvent {
public:
    void AddListener(Callback<Args...> listener) { listeners.push_back(std::move(listener)); }
    // Removes the last listener equal to `listener` (same owner and method).
    void RemoveListener(const Callback<Args...>& listener) {
        for (size_t i = listeners.size(); i-- > 0;)
            if (listeners[i] == listener) {
                listeners.erase(listeners.begin() + static_cast<long>(i));
                return;
            }
    }
    void RemoveAllListeners() { listeners.clear(); }
    int GetListenerCount() const { return static_cast<int>(listeners.size()); }
    void Invoke(Args... args) const {
        std::vector<Callback<Args...>> now = listeners;
        for (const auto& l : now) l(args...);
    }

private:
    std::vector<Callback<Args...>> listeners;
};

}  // namespace engine
