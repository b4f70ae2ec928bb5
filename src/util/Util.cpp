/*
 * Forwards the app's helper calls to the engine paths, PersistentFiles, LocalStorage, the vibrator
 * and the delay driver, adding argument checks where a bad value would otherwise be passed on. The
 * GetItem and SetItem overloads here handle single values and pass false as the last LocalStorage
 * argument, while the object templates in the header pass true. A value therefore has to be read
 * back through the same kind of overload that stored it.
 */
#include "util/Util.h"

#include <system_error>

#include "engine/core/Paths.h"
#include "engine/host/Vibrator.h"

Util& Util::Instance() {
    // Built on the first call; the language guarantees one construction even when several threads
    // arrive together.
    static Util instance;
    return instance;
}

std::string Util::streamingAssetsPath() const {
    return engine::Paths::StreamingAssets().string();
}
std::string Util::persistentDataPath() const {
    return engine::Paths::DataDir().string();
}

std::string Util::GetFilePathOfStreamingAssetsPath(const std::string& filePath) const {
    return streamingAssetsPath() + "/" + filePath;
}

std::string Util::GetFilePathOfPersistentDataPath(const std::string& filePath) const {
    return persistentDataPath() + "/" + filePath;
}

std::string Util::GetPathsInfo() const {
    return "streamingAssetsPath: " + streamingAssetsPath() + " persistentDataPath: " + persistentDataPath() +
           " dataPath: " + engine::Paths::ContentRoot().string() + " ";
}

bool Util::IsFileExistInPersistentDataPath(const std::string& filePath) const {
    return PersistentFiles::Exists(filePath);
}

void Util::RemoveFile(const std::string& jsonFilePath) {
    std::filesystem::path full = PersistentFiles::Resolve(jsonFilePath);
    // Resolve has already logged the refusal, so nothing more is reported here.
    if (full.empty()) return;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) {
        engine::Log::Info("File " + jsonFilePath + " is not Exist in " + persistentDataPath() + "!");
        return;
    }
    // remove returns false without setting ec when the file vanished after the check above, so
    // both results are tested.
    if (!std::filesystem::remove(full, ec) || ec)
        engine::Log::Error("Util: cannot remove " + full.string() + ": " + ec.message());
}

std::string Util::GetItem(const std::string& localStorageKey, const std::string& defaultValue) {
    return LocalStorage::GetItem<std::string>(localStorageKey, defaultValue, false);
}
// Without this overload a string literal would pick the bool version, because pointer to bool is a
// built-in conversion and ranks above building a std::string. A null default becomes the empty
// string.
std::string Util::GetItem(const std::string& localStorageKey, const char* defaultValue) {
    return GetItem(localStorageKey, std::string(defaultValue ? defaultValue : ""));
}
int Util::GetItem(const std::string& localStorageKey, int defaultValue) {
    return LocalStorage::GetItem<int>(localStorageKey, defaultValue, false);
}
// A float default promotes to this overload. A 64-bit integer converts equally well to int, double
// and bool, so such a call is ambiguous and needs a cast.
double Util::GetItem(const std::string& localStorageKey, double defaultValue) {
    return LocalStorage::GetItem<double>(localStorageKey, defaultValue, false);
}
bool Util::GetItem(const std::string& localStorageKey, bool defaultValue) {
    return LocalStorage::GetItem<bool>(localStorageKey, defaultValue, false);
}

void Util::SetItem(const std::string& localStorageKey, const std::string& value) {
    LocalStorage::SetItem<std::string>(localStorageKey, value, false);
}
// Keeps literals away from the bool overload, as in GetItem; null is stored as empty text.
void Util::SetItem(const std::string& localStorageKey, const char* value) {
    SetItem(localStorageKey, std::string(value ? value : ""));
}
void Util::SetItem(const std::string& localStorageKey, int value) {
    LocalStorage::SetItem<int>(localStorageKey, value, false);
}
void Util::SetItem(const std::string& localStorageKey, double value) {
    LocalStorage::SetItem<double>(localStorageKey, value, false);
}
void Util::SetItem(const std::string& localStorageKey, bool value) {
    LocalStorage::SetItem<bool>(localStorageKey, value, false);
}

void Util::Vibrate(int64_t milliseconds) {
    if (milliseconds < 0) {
        engine::Log::Error("Util.Vibrate: negative duration " + std::to_string(milliseconds) + " ms");
        return;
    }
    engine::Vibrator::Current().Vibrate(milliseconds);
}

void Util::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    // The size is cast to int because a repeat of -1 compared with an unsigned size would turn
    // into a huge number. A pattern of 3 accepts -1 to 2; an empty pattern accepts only -1.
    if (repeat < -1 || repeat >= static_cast<int>(pattern.size())) {
        engine::Log::Error("Util.Vibrate: repeat index " + std::to_string(repeat) + " outside a pattern of " +
                           std::to_string(pattern.size()));
        return;
    }
    // The whole pattern is checked before the vibrator is called, so a bad entry late in the list
    // does not leave a half-accepted pattern running.
    for (int64_t d : pattern)
        if (d < 0) {
            engine::Log::Error("Util.Vibrate: negative duration " + std::to_string(d) + " ms in the pattern");
            return;
        }
    engine::Vibrator::Current().Vibrate(pattern, repeat);
}

void Util::Vibrate() {
    engine::Vibrator::Current().Vibrate();
}
void Util::Cancel() {
    engine::Vibrator::Current().Cancel();
}

bool Util::IsNetworkReachability() const {
    return true;
}
bool Util::isAndroid() const {
    return false;
}

Delay2DoHandle Util::Delay2Do(float time, std::function<void()> complete, std::function<void(float)> update) {
    Delay2DoDriver* driver = Delay2DoDriver::Get();
    // Without a driver the callbacks are dropped uncalled, so complete() must not be relied on for
    // cleanup.
    if (!driver) return {};
    return driver->Add(time, std::move(complete), std::move(update));
}
