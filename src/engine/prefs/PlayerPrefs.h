#pragma once
// The key-value preference store, typed like a phone's: int, float and string
// values under text keys. The values live in memory; Save (and quit) writes
// them atomically to prefs.json in the data directory as
//   { "key": {"int": n} | {"float": x} | {"string": "..."}, ... }
// A get with the wrong type answers the default, as on the phone.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PrefsStore {
public:
    using Value = std::variant<int, float, std::string>;

    // Loads `file` (missing = empty store). A member that cannot be read is
    // dropped and logged; the file as it was is copied to
    // "<file>.corrupt-<UTC ms>" and the repaired store written back once. A
    // file whose layout is broken is moved aside that way and the store
    // starts empty. Only the newest few such copies are kept.
    // A file that exists but cannot be read (permissions) or is larger than a
    // store holds is refused: it is left alone, the store starts empty and
    // never saves over it, and Refusal() says why.
    void Open(const std::filesystem::path& file);
    const std::string& Refusal() const { return refusal; }
    bool Save();  // false (and a logged error) when the write failed; the old file then stays whole
    const std::filesystem::path& File() const { return file; }

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    const std::map<std::string, Value>& Values() const { return values; }
    bool Dirty() const { return dirty; }

    static constexpr uintmax_t kMaxFileBytes = 16u * 1024 * 1024;
    static constexpr size_t kKeptBackups = 3;

    struct MemberText {
        std::string_view key;    // the key's JSON string, quotes and all
        std::string_view value;  // the member's value as written
    };

private:
    std::string refusal;
    // True when a damaged file could not be moved aside: saving would then
    // destroy the only copy of the player's settings, so Save refuses.
    bool protectFile = false;
    std::filesystem::path file;
    std::map<std::string, Value> values;
    // Each member's text as Save last wrote it, dropped when its key changes;
    // same keys and order as `values` once a Save has run.
    std::map<std::string, std::string> encoded;
    bool dirty = false;

    void Set(const std::string& key, Value value);
    void ReadMembers(const std::vector<MemberText>& members);
    void Refuse(const std::string& why);
    void PruneBackups() const;
    // The file a save replaces: where `file` leads when it is a link.
    std::filesystem::path WriteTarget() const;
};

// The process-wide store the game reads (the phone engine's static API).
class PlayerPrefs {
public:
    static PrefsStore& Store();
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static int GetInt(const std::string& key, int d = 0) { return Store().GetInt(key, d); }
    static float GetFloat(const std::string& key, float d = 0) { return Store().GetFloat(key, d); }
    static std::string GetString(const std::string& key, const std::string& d = "") {
        return Store().GetString(key, d);
    }
    static void SetInt(const std::string& key, int v) { Store().SetInt(key, v); }
    static void SetFloat(const std::string& key, float v) { Store().SetFloat(key, v); }
    static void SetString(const std::string& key, const std::string& v) { Store().SetString(key, v); }
    static bool Save() { return Store().Save(); }
};

}  // namespace engine
