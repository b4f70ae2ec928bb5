#pragma once
// A callable with an identity. The game removes listeners "equal to" one built
// anew from the same owner and method, so a callback made from (owner, method)
// compares equal to any other made from the same pair. One made from a plain
// lambda is equal only to its own copies.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <typeindex>

namespace engine {

namespace detail {
inline uint64_t NextCallbackSerial() {
    static std::atomic<uint64_t> serial{1};
    return serial.fetch_add(1);
}
}  // namespace detail

template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, Callback>>>
    Callback(F f) : fn(std::move(f)), serial(detail::NextCallbackSerial()) {}

    // Bound to a method of an owner; equal to every other binding of the same pair.
    template <class T>
    static Callback Bind(T* owner, void (T::*method)(Args...)) {
        Callback c;
        c.fn = [owner, method](Args... a) { (owner->*method)(std::forward<Args>(a)...); };
        c.owner = owner;
        c.methodType = std::type_index(typeid(method));
        static_assert(sizeof(method) <= sizeof(c.methodBytes));
        std::memcpy(c.methodBytes.data(), &method, sizeof(method));
        return c;
    }
    // A lambda with an explicit identity (owner plus a key of the caller's choice).
    static Callback Keyed(const void* owner, uint64_t key, std::function<void(Args...)> f) {
        Callback c;
        c.fn = std::move(f);
        c.owner = owner;
        c.serial = key;
        c.methodType = std::type_index(typeid(void));
        return c;
    }

    void operator()(Args... a) const {
        if (fn) fn(std::forward<Args>(a)...);
    }
    explicit operator bool() const { return static_cast<bool>(fn); }
    const void* Owner() const { return owner; }

    bool operator==(const Callback& o) const {
        if (!fn || !o.fn) return !fn && !o.fn;
        if (owner || o.owner)
            return owner == o.owner && methodType == o.methodType && methodBytes == o.methodBytes &&
                   serial == o.serial;
        return serial == o.serial;
    }

private:
    std::function<void(Args...)> fn;
    const void* owner = nullptr;
    std::type_index methodType = std::type_index(typeid(void));
    std::array<unsigned char, 16> methodBytes{};
    uint64_t serial = 0;
};

using Action = Callback<>;

}  // namespace engine
