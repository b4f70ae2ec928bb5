#pragma once
// dynamic_cast without the search: component and module lookups run many
// times a frame over every object, and a failed dynamic_cast walks the class
// tree comparing type names. Here each concrete class gets a small number on
// first use, and each target type keeps a table from that number to the
// pointer adjustment (or "not a T") that one real dynamic_cast found. A
// complete object's layout is fixed by its class, so the adjustment found
// once holds for every object of that class.
//
//   struct Thing : SomeBase { FastCastIndex castIndex; ... };
//   T* t = FastCast<T>(thing, thing->castIndex);

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine {

namespace fastcast {
// Process-wide, so an object made on one thread casts right on another.
int IndexOf(const std::type_info& type);
constexpr int32_t kUnknown = INT32_MIN;
constexpr int32_t kNone = INT32_MIN + 1;
// One table per target type and thread: no lock on the hot path.
template <class T>
std::vector<int32_t>& Table() {
    static thread_local std::vector<int32_t> table;
    return table;
}
}  // namespace fastcast

// The class number of the object that holds it, found on first use (never
// from a constructor or destructor, where the object is not yet or no longer
// of its own class).
class FastCastIndex {
public:
    template <class Self>
    int Of(const Self* self) const {
        if (index < 0) index = fastcast::IndexOf(typeid(*self));
        return index;
    }

private:
    mutable int index = -1;
};

template <class T, class From>
T* FastCast(From* from, const FastCastIndex& index) {
    if (!from) return nullptr;
    std::vector<int32_t>& table = fastcast::Table<T>();
    const std::size_t i = static_cast<std::size_t>(index.Of(from));
    if (i >= table.size()) table.resize(i + 1, fastcast::kUnknown);
    int32_t& adjust = table[i];
    if (adjust == fastcast::kUnknown) {
        T* t = dynamic_cast<T*>(from);
        adjust =
            t ? static_cast<int32_t>(reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(from))
              : fastcast::kNone;
        return t;
    }
    if (adjust == fastcast::kNone) return nullptr;
    return reinterpret_cast<T*>(const_cast<char*>(reinterpret_cast<const char*>(from)) + adjust);
}

}  // namespace engine
