#pragma once
// A loosely typed value as the event bus stores it: empty ("nothing"), or any
// copyable value. The bus only ever reads back a handful of kinds (32-bit int,
// 32-bit float, bool, text, a scene object); everything else is kept and handed
// back whole through As<T>().
//
// Construction normalises the kinds the game passes around loosely: C strings
// and string views become std::string, a GameObject pointer becomes a weak
// handle (a null pointer, like nullptr, stores nothing). Other types are kept
// exactly as given, so a double is not a float and a long is not an int, and
// the typed reads of such a value give their defaults.

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class EventValue {
public:
    EventValue() = default;
    EventValue(std::nullptr_t) {}

    template <class T>
    requires(!std::is_same_v<std::remove_cvref_t<T>, EventValue>) EventValue(T&& v) {
        using D = std::decay_t<T>;
        if constexpr (std::is_same_v<D, std::nullptr_t>) {
            // nothing
        } else if constexpr (std::is_array_v<std::remove_reference_t<T>> &&
                             (std::is_same_v<D, const char*> || std::is_same_v<D, char*>)) {
            value = std::string(v);
        } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
            if (v) value = std::string(v);
        } else if constexpr (std::is_same_v<D, std::string_view>) {
            value = std::string(v);
        } else if constexpr (std::is_pointer_v<D> &&
                             std::is_base_of_v<engine::GameObject, std::remove_pointer_t<D>>) {
            if (v) value = engine::Ref<engine::GameObject>(v);
        } else if constexpr (std::is_same_v<D, std::optional<std::string>>) {
            if (v) value = *v;
        } else {
            value = D(std::forward<T>(v));
        }
    }

    bool IsEmpty() const { return !value.has_value(); }
    bool HasValue() const { return value.has_value(); }
    const std::type_info& Type() const { return value.type(); }

    template <class T>
    bool Is() const {
        return std::any_cast<T>(&value) != nullptr;
    }
    // The held value when it is exactly a T, else nullptr.
    template <class T>
    const T* As() const {
        return std::any_cast<T>(&value);
    }

    // Typed reads with the bus's defaults for an empty value or another type.
    int32_t ToInt() const;
    float ToFloat() const;
    bool ToBool() const;
    // Text: nullopt for an empty value, "" for a value of another type.
    std::optional<std::string> ToString() const;
    // A stored scene object (none when empty, of another type, or destroyed).
    engine::Ref<engine::GameObject> ToGameObject() const;

private:
    std::any value;
};
