#pragma once
// A small encrypted key-value store: one file "ls_<key>.json" per key in the
// persistent-data directory, with a cache of the values already read.
//
// Single values are stored wrapped as {"data": value}; whole objects
// (isObject) are stored as themselves. Values a key was never read with are
// not cached by SetItem, so the cache only ever holds what a reader asked for.

#include <any>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "engine/core/Log.h"
#include "util/PersistentFiles.h"

template <class T>
struct LocalStorageTypeData {
    T data{};
};

template <class T>
void to_json(nlohmann::json& j, const LocalStorageTypeData<T>& w) {
    j = nlohmann::json{{"data", w.data}};
}

template <class T>
void from_json(const nlohmann::json& j, LocalStorageTypeData<T>& w) {
    const nlohmann::json& v = j.at("data");
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        // The library would wrap 2147483648 into a negative int and cut 1.5
        // to 1; a stored number the type cannot hold is no value of it.
        if (!v.is_number_integer())
            throw nlohmann::json::type_error::create(302, "\"data\" is not a whole number: " + v.dump(), &v);
        const bool fits = v.is_number_unsigned()
                              ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())
                              : v.get<int64_t>() >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                                    v.get<int64_t>() <= static_cast<int64_t>(std::numeric_limits<T>::max());
        if (!fits)
            throw nlohmann::json::out_of_range::create(406, "\"data\" " + v.dump() + " is out of range", &v);
    }
    v.get_to(w.data);
}

class LocalStorage {
public:
    static std::map<std::string, std::any> m_Cache;

    // The file name of `localStorageKey`, relative to the persistent-data
    // directory; empty (logged) for a key that would name a path elsewhere.
    static std::string JsonFilePath(const std::string& localStorageKey);

    template <class T>
    static T GetItem(const std::string& localStorageKey, const T& defaultValue, bool isObject) {
        auto it = m_Cache.find(localStorageKey);
        if (it != m_Cache.end()) {
            if (const T* cached = std::any_cast<T>(&it->second)) return *cached;
            engine::Log::Error("LocalStorage: \"" + localStorageKey +
                               "\" was read before as another type; answering the default");
            return defaultValue;
        }
        T value = ReadItem<T>(localStorageKey, defaultValue, isObject);
        m_Cache[localStorageKey] = value;
        return value;
    }

    template <class T>
    static void SetItem(const std::string& localStorageKey, const T& value, bool isObject) {
        auto it = m_Cache.find(localStorageKey);
        if (it != m_Cache.end()) it->second = value;
        WriteItem<T>(localStorageKey, value, isObject);
    }

    // A file that exists but cannot be decrypted or decoded answers the
    // default and is left in place: it may be readable under the right key.
    template <class T>
    static T ReadItem(const std::string& localStorageKey, const T& defaultValue, bool isObject) {
        std::string file = JsonFilePath(localStorageKey);
        if (file.empty()) return defaultValue;
        if (!PersistentFiles::Exists(file)) {
            WriteItem<T>(localStorageKey, defaultValue, isObject);
            return defaultValue;
        }
        if (isObject) {
            T value{};
            return PersistentFiles::TryRead(file, value) ? value : defaultValue;
        }
        LocalStorageTypeData<T> wrapper;
        return PersistentFiles::TryRead(file, wrapper) ? wrapper.data : defaultValue;
    }

    template <class T>
    static bool WriteItem(const std::string& localStorageKey, const T& value, bool isObject) {
        std::string file = JsonFilePath(localStorageKey);
        if (file.empty()) return false;
        if (isObject) return PersistentFiles::Write(file, value);
        return PersistentFiles::Write(file, LocalStorageTypeData<T>{value});
    }
};
