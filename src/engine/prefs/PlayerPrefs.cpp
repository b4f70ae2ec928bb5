#include "engine/prefs/PlayerPrefs.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/prefs/JsonText.h"

namespace engine {

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

// JSON has no spelling for these, and the library would write them as null,
// which reads back as a damaged member: spell them as text instead.
constexpr const char* kNaN = "NaN";
constexpr const char* kInf = "Infinity";
constexpr const char* kNegInf = "-Infinity";

fs::path BackupName(const fs::path& file) {
    using namespace std::chrono;
    long long ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    std::string base = file.string() + ".corrupt-" + std::to_string(ms);
    fs::path candidate = base;
    std::error_code ec;
    for (int n = 1; fs::exists(candidate, ec); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

json EncodeFloat(float v) {
    if (std::isnan(v)) return kNaN;
    if (std::isinf(v)) return v > 0 ? kInf : kNegInf;
    // float -> double is exact and the writer prints doubles so they read back
    // bit for bit, so the float comes back unchanged.
    return static_cast<double>(v);
}

// One member's line as the file holds it: "key": {"type": value}.
std::string EncodeMember(const std::string& key, const PrefsStore::Value& v) {
    std::string text;
    if (auto* str = std::get_if<std::string>(&v))
        text.reserve(key.size() + str->size() + str->size() / 8 + 32);
    if (!AppendJsonString(text, key))
        Log::Error("PlayerPrefs: key \"" + key + "\" is not valid UTF-8; saved with replacement characters");
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, int>) {
                text += ": {\"int\": ";
                text += std::to_string(x);
            } else if constexpr (std::is_same_v<T, float>) {
                text += ": {\"float\": ";
                text += EncodeFloat(x).dump();
            } else {
                text += ": {\"string\": ";
                if (!AppendJsonString(text, x))
                    Log::Error("PlayerPrefs: value of \"" + key +
                               "\" is not valid UTF-8; saved with replacement characters");
            }
            text += "}";
        },
        v);
    return text;
}

// Reads one member's {"type": value}; false with `problem` set when its shape is wrong.
bool DecodeMember(const json& member, PrefsStore::Value& out, std::string& problem) {
    if (!member.is_object() || member.size() != 1) {
        problem = "expected an object with exactly one of \"int\", \"float\", \"string\"";
        return false;
    }
    // Not items().begin(): its proxy is a temporary that dies with the statement.
    auto first = member.begin();
    const std::string& type = first.key();
    const json& v = first.value();
    if (type == "int") {
        if (v.is_number_integer()) {
            bool fits = v.is_number_unsigned()
                            ? v.get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX)
                            : (v.get<long long>() >= INT_MIN && v.get<long long>() <= INT_MAX);
            if (fits) {
                out = v.get<int>();
                return true;
            }
            problem = "\"int\" value out of range";
            return false;
        }
        problem = "\"int\" is not an integer";
        return false;
    }
    if (type == "float") {
        if (v.is_number()) {
            double d = v.get<double>();
            if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) {
                problem = "\"float\" value out of range";
                return false;
            }
            out = static_cast<float>(d);
            return true;
        }
        if (v.is_string()) {
            const auto& s = v.get_ref<const std::string&>();
            if (s == kNaN) return out = std::numeric_limits<float>::quiet_NaN(), true;
            if (s == kInf) return out = std::numeric_limits<float>::infinity(), true;
            if (s == kNegInf) return out = -std::numeric_limits<float>::infinity(), true;
        }
        problem = "\"float\" is not a number";
        return false;
    }
    if (type == "string") {
        if (v.is_string()) {
            out = v.get<std::string>();
            return true;
        }
        problem = "\"string\" is not a string";
        return false;
    }
    problem = "unknown type \"" + type + "\"";
    return false;
}

}  // namespace

void PrefsStore::Open(const fs::path& path) {
    file = path;
    values.clear();
    encoded.clear();
    dirty = false;
    protectFile = false;
    RemoveStaleTempFiles(file);

    std::error_code ec;
    if (!fs::exists(file, ec)) return;  // first run: nothing saved yet

    std::string problem;
    json doc;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    if (!in || fs::is_directory(file, ec)) {
        problem = "cannot be read";
    } else {
        try {
            doc = json::parse(text.str());
            if (!doc.is_object()) problem = "is not a JSON object";
        } catch (const json::exception& e) {
            // Not only parse_error: a number too large for a double ("1e400")
            // is an out_of_range thrown by the same parse.
            problem = std::string("is not valid JSON (") + e.what() + ")";
        }
    }

    if (!problem.empty()) {
        fs::path backup = BackupName(file);
        fs::rename(file, backup, ec);
        if (ec) {
            std::error_code copyEc;
            fs::copy_file(file, backup, copyEc);
            if (copyEc) {
                protectFile = true;
                Log::Error("PlayerPrefs: " + file.string() + " " + problem +
                           " and could not be moved aside (" + ec.message() +
                           "); starting empty and leaving the file untouched");
                return;
            }
        }
        Log::Error("PlayerPrefs: " + file.string() + " " + problem + "; kept as " + backup.string() +
                   ", starting empty");
        return;
    }

    int skipped = 0;
    for (const auto& [key, member] : doc.items()) {
        Value v;
        std::string why;
        if (DecodeMember(member, v, why)) {
            values[key] = std::move(v);
        } else {
            ++skipped;
            Log::Error("PlayerPrefs: " + file.string() + ": key \"" + key + "\" skipped: " + why);
        }
    }
    if (skipped > 0) {
        // The next Save drops the damaged members; keep a copy of the file as it was.
        fs::path backup = BackupName(file);
        fs::copy_file(file, backup, ec);
        if (ec)
            Log::Error("PlayerPrefs: could not copy " + file.string() + " to " + backup.string() + ": " +
                       ec.message());
        else
            Log::Error("PlayerPrefs: " + file.string() + " kept as " + backup.string());
    }
}

bool PrefsStore::Save() {
    if (file.empty()) {
        Log::Error("PlayerPrefs: Save with no file opened");
        return false;
    }
    if (protectFile) {
        Log::Error("PlayerPrefs: not saving over " + file.string() +
                   ": it is damaged and could not be moved aside");
        return false;
    }
    std::error_code ec;
    if (!dirty && fs::exists(file, ec)) return true;

    // Written by hand rather than through a JSON tree: the record's text is
    // tens of kilobytes, and building and dumping a tree copies and re-scans it.
    // Each member's text is kept from the save before until its key is set again,
    // so a save only encodes what changed.
    size_t length = 8;
    for (const auto& [key, v] : values) {
        auto [it, fresh] = encoded.try_emplace(key);
        if (fresh) it->second = EncodeMember(key, v);
        length += it->second.size() + 4;
    }
    std::string text;
    text.reserve(length);
    text += "{";
    bool first = true;
    for (const auto& entry : values) {
        text += first ? "\n  " : ",\n  ";
        first = false;
        text += encoded.find(entry.first)->second;
    }
    text += first ? "}\n" : "\n}\n";
    std::string reason;
    if (!AtomicWriteFile(file, text, &reason)) {
        Log::Error("PlayerPrefs: cannot save " + file.string() + ": " + reason);
        return false;
    }
    dirty = false;
    return true;
}

bool PrefsStore::HasKey(const std::string& key) const {
    return values.count(key) != 0;
}

void PrefsStore::DeleteKey(const std::string& key) {
    if (values.erase(key)) dirty = true;
    encoded.erase(key);
}

void PrefsStore::DeleteAll() {
    if (!values.empty()) dirty = true;
    values.clear();
    encoded.clear();
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void PrefsStore::Set(const std::string& key, Value value) {
    auto it = values.find(key);
    if (it != values.end()) {
        // Compare bit patterns for floats so NaN and -0 still count as a change.
        bool same = it->second.index() == value.index();
        if (same) {
            if (auto* f = std::get_if<float>(&value))
                same = std::memcmp(f, &std::get<float>(it->second), sizeof(float)) == 0;
            else
                same = it->second == value;
        }
        if (same) return;
        it->second = std::move(value);
        encoded.erase(key);
    } else {
        values.emplace(key, std::move(value));
    }
    dirty = true;
}

void PrefsStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}
void PrefsStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
void PrefsStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

PrefsStore& PlayerPrefs::Store() {
    static PrefsStore store;
    return store;
}

}  // namespace engine
