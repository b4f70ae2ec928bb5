#pragma once
// Values that cross the boundary to the app's native host: the few kinds a JNI
// call can carry (flags, ints, longs, doubles, text), plus objects the host
// hands back and callback objects the game hands over.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class HostObject;
class HostCallback;

using HostValue = std::variant<std::monostate, bool, int, int64_t, double, std::string,
                               std::shared_ptr<HostObject>, std::shared_ptr<HostCallback>>;
using HostArgs = std::vector<HostValue>;

// Raised by a host call that cannot be made (no such class, method or field,
// arguments of the wrong kind): the JNI layer's exceptions.
class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Typed reading of a host answer. A value of another kind is a HostError, as a
// JNI call with the wrong signature would be; "nothing" reads as the type's zero
// (or an empty text), which is what a void or null answer means.
template <class T>
T HostAs(const HostValue& v) {
    if (std::holds_alternative<std::monostate>(v)) return T{};
    if constexpr (std::is_same_v<T, int64_t>) {
        if (auto* i = std::get_if<int>(&v)) return *i;
    }
    if constexpr (std::is_same_v<T, double>) {
        if (auto* i = std::get_if<int>(&v)) return *i;
    }
    if (auto* t = std::get_if<T>(&v)) return *t;
    throw HostError("host answer of an unexpected kind");
}

const char* HostValueKind(const HostValue& v);

}  // namespace engine
