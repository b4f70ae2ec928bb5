#pragma once
// The app's file, configuration and platform helpers: the two file areas
// (shipped streaming assets, the player's persistent-data directory), JSON
// configuration reading with a cache, the encrypted key-value store, the
// vibrator and a few platform queries. One instance, made on first use.

#include <any>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/StreamingAssets.h"
#include "util/Delay2DoDriver.h"
#include "util/LocalStorage.h"
#include "util/PersistentFiles.h"

// Values the key-value store keeps as themselves rather than wrapped in
// {"data": ...}: anything that is not text or a number or flag.
template <class T>
concept LocalStorageObject = !std::is_arithmetic_v<T> && !std::is_convertible_v<const T&, std::string>;

class Util {
public:
    static Util& Instance();

    // Configuration objects already read, by the key GetConfig was given.
    std::map<std::string, std::any> m_ConfigDataDictionary;

    std::string streamingAssetsPath() const;
    std::string persistentDataPath() const;
    std::string GetFilePathOfStreamingAssetsPath(const std::string& filePath) const;
    std::string GetFilePathOfPersistentDataPath(const std::string& filePath) const;
    std::string GetPathsInfo() const;

    // The shipped file decoded into T; T{} when it cannot be read (the reader
    // logs "error : " + path) or does not decode (logged).
    template <class T>
    T ReadFromStreamAssets(const std::string& jsonFilePath) {
        std::string text = engine::StreamingAssets::ReadText(jsonFilePath);
        if (text.empty()) return T{};
        try {
            return nlohmann::json::parse(text).get<T>();
        } catch (const nlohmann::json::exception& e) {
            engine::Log::Error("Util: " + engine::StreamingAssets::FullPath(jsonFilePath) +
                               " does not decode: " + e.what());
            return T{};
        }
    }

    // The object cached under `key`, read from `path` on the first call. A
    // failed read is cached too, as the empty object, so a missing file is
    // reported once rather than on every lookup.
    template <class T>
    T GetConfig(const std::string& path, const std::string& key) {
        auto it = m_ConfigDataDictionary.find(key);
        if (it == m_ConfigDataDictionary.end())
            it = m_ConfigDataDictionary.emplace(key, ReadFromStreamAssets<T>(path)).first;
        if (const T* config = std::any_cast<T>(&it->second)) return *config;
        engine::Log::Error("Util: the configuration \"" + key + "\" was read before as another type");
        return T{};
    }

    bool IsFileExistInPersistentDataPath(const std::string& filePath) const;
    void RemoveFile(const std::string& jsonFilePath);

    // The encrypted persistent file decoded into T; T{} after a logged error.
    template <class T>
    T ReadFromPersistentData(const std::string& jsonFilePath) {
        T value{};
        PersistentFiles::TryRead(jsonFilePath, value);
        return value;
    }
    // Replaces the whole file (atomically) whatever `append` says: an
    // encrypted document cannot be appended to. False after a logged error.
    template <class T>
    bool WriteToPersistentData(const std::string& jsonFilePath, const T& data, bool append = false) {
        (void)append;
        return PersistentFiles::Write(jsonFilePath, data);
    }

    // Key-value store: single values are stored wrapped ...
    std::string GetItem(const std::string& localStorageKey, const std::string& defaultValue);
    std::string GetItem(const std::string& localStorageKey, const char* defaultValue);
    int GetItem(const std::string& localStorageKey, int defaultValue);
    double GetItem(const std::string& localStorageKey, double defaultValue);
    bool GetItem(const std::string& localStorageKey, bool defaultValue);
    void SetItem(const std::string& localStorageKey, const std::string& value);
    void SetItem(const std::string& localStorageKey, const char* value);
    void SetItem(const std::string& localStorageKey, int value);
    void SetItem(const std::string& localStorageKey, double value);
    void SetItem(const std::string& localStorageKey, bool value);
    // ... whole objects as themselves.
    template <LocalStorageObject T>
    T GetItem(const std::string& localStorageKey, const T& defaultValue) {
        return LocalStorage::GetItem<T>(localStorageKey, defaultValue, true);
    }
    template <LocalStorageObject T>
    void SetItem(const std::string& localStorageKey, const T& value) {
        LocalStorage::SetItem<T>(localStorageKey, value, true);
    }

    // The device vibrator (engine::Vibrator). Negative durations and a repeat
    // index outside the pattern are refused with a logged error.
    void Vibrate(int64_t milliseconds);
    void Vibrate(const std::vector<int64_t>& pattern, int repeat);
    void Vibrate();
    void Cancel();

    // The desktop has no metered/unmetered distinction to ask about and the
    // game only uses this to decide whether to try the network: always true.
    bool IsNetworkReachability() const;
    // False: this is the desktop build. Nothing in the game branches on it.
    bool isAndroid() const;

    // Counts `time` seconds of game time down to 0, calling update(remaining)
    // every frame and complete() at the end: a timer with progress. Inactive
    // handle (logged) when no engine is running.
    Delay2DoHandle Delay2Do(float time, std::function<void()> complete,
                            std::function<void(float)> update = {});

private:
    Util() = default;
};
