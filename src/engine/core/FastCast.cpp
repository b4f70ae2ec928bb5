#include "engine/core/FastCast.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine::fastcast {

int IndexOf(const std::type_info& type) {
    // Once per object, so a lock costs nothing worth measuring.
    static std::mutex lock;
    static std::unordered_map<std::type_index, int> numbers;
    std::lock_guard<std::mutex> hold(lock);
    auto [it, added] = numbers.try_emplace(std::type_index(type), static_cast<int>(numbers.size()));
    (void)added;
    return it->second;
}

}  // namespace engine::fastcast
