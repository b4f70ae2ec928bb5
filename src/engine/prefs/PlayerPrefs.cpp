#include "engine/prefs/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>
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

// Log lines quote outside text cut short: a damaged token of megabytes would
// otherwise become one log line of megabytes.
std::string Shortened(std::string text, size_t max = 200) {
    if (text.size() <= max) return text;
    size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return text.substr(0, n) + "... (" + std::to_string(text.size()) + " bytes)";
}

bool ReadWholeFile(const fs::path& path, std::string& out, std::string& why) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The end of the JSON string that starts at `i` (just past its closing
// quote), judging nothing inside it; npos when it never closes.
size_t StringEnd(std::string_view t, size_t i) {
    for (++i; i < t.size(); ++i) {
        if (t[i] == '\\')
            ++i;
        else if (t[i] == '"')
            return i + 1;
    }
    return std::string_view::npos;
}

// Splits the file's top-level object into its members' texts without judging
// them: strings are passed over by their quotes, values by their brackets.
// Each member is then read on its own, so one damaged value (a bare NaN, a
// number past a double's range, text that is not UTF-8) costs only itself.
// False, with `problem` set, when the layout itself is broken and no member
// can be told from the next.
bool SplitMembers(std::string_view t, std::vector<PrefsStore::MemberText>& out, std::string& problem) {
    size_t i = 0;
    auto blanks = [&] {
        while (i < t.size() && IsBlank(t[i])) ++i;
    };
    auto fail = [&](const std::string& what) {
        problem = "is not a preference store (" + what + " at byte " + std::to_string(i) + ")";
        return false;
    };
    if (t.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
    blanks();
    if (i == t.size()) return fail("no content");
    if (t[i] != '{') return fail("no object");
    ++i;
    blanks();
    if (i < t.size() && t[i] == '}') {
        ++i;
    } else {
        for (;;) {
            blanks();
            if (i >= t.size() || t[i] != '"') return fail("a key was expected");
            size_t keyEnd = StringEnd(t, i);
            if (keyEnd == std::string_view::npos) return fail("a key never ends");
            std::string_view key = t.substr(i, keyEnd - i);
            i = keyEnd;
            blanks();
            if (i >= t.size() || t[i] != ':') return fail("':' was expected");
            ++i;
            blanks();
            const size_t from = i;
            std::string closers;
            for (; i < t.size(); ++i) {
                char c = t[i];
                if (c == '"') {
                    size_t e = StringEnd(t, i);
                    if (e == std::string_view::npos) return fail("a text never ends");
                    i = e - 1;
                } else if (c == '{' || c == '[') {
                    closers += c == '{' ? '}' : ']';
                } else if (c == '}' || c == ']') {
                    if (closers.empty()) break;
                    if (closers.back() != c) return fail("brackets do not match");
                    closers.pop_back();
                } else if (c == ',' && closers.empty()) {
                    break;
                }
            }
            if (i >= t.size()) return fail("the object never ends");
            size_t to = i;
            while (to > from && IsBlank(t[to - 1])) --to;
            out.push_back({key, t.substr(from, to - from)});
            if (t[i] == ']') return fail("brackets do not match");
            ++i;
            if (t[i - 1] == '}') break;
        }
    }
    blanks();
    // As the JSON library has it, a NUL byte ends the text.
    if (i < t.size() && t[i] != '\0') return fail("text after the object");
    return true;
}

bool DecodeKey(std::string_view raw, std::string& key, std::string& why) {
    json k = json::parse(raw, nullptr, false);
    if (k.is_discarded() || !k.is_string()) {
        why = "the key is not a valid text (not UTF-8, or a broken escape)";
        return false;
    }
    key = k.get<std::string>();
    return true;
}

bool DecodeMember(std::string_view raw, PrefsStore::Value& out, std::string& why) {
    json member;
    try {
        member = json::parse(raw);
    } catch (const json::exception& e) {
        // Not only parse_error: a number too large for a double ("1e400")
        // is an out_of_range thrown by the same parse.
        why = "not valid JSON (" + Shortened(e.what()) + ")";
        return false;
    }
    return DecodeMember(member, out, why);
}

}  // namespace

void PrefsStore::Open(const fs::path& path) {
    file = path;
    values.clear();
    encoded.clear();
    dirty = false;
    protectFile = false;
    refusal.clear();
    RemoveStaleTempFiles(WriteTarget());

    std::error_code ec;
    bool present = fs::exists(file, ec);
    if (ec) return Refuse("cannot be reached (" + ec.message() + ")");
    if (!present) return;  // first run: nothing saved yet

    std::string problem;
    std::string text;
    if (fs::is_directory(file, ec)) {
        problem = "is a folder, not a file";
    } else {
        uintmax_t size = fs::file_size(file, ec);
        if (!ec && size > kMaxFileBytes)
            return Refuse("is " + std::to_string(size) + " bytes, more than a preference store holds (" +
                          std::to_string(kMaxFileBytes / (1024 * 1024)) + " MB)");
        std::string why;
        if (!ReadWholeFile(file, text, why)) return Refuse("cannot be read (" + why + ")");
        std::vector<MemberText> members;
        if (SplitMembers(text, members, problem)) return ReadMembers(members);
    }

    fs::path backup = BackupName(file);
    fs::rename(file, backup, ec);
    if (ec) {
        std::error_code copyEc;
        fs::copy_file(file, backup, copyEc);
        if (copyEc) {
            protectFile = true;
            Log::Error("PlayerPrefs: " + file.string() + " " + problem + " and could not be moved aside (" +
                       ec.message() + "); starting empty and leaving the file untouched");
            return;
        }
    }
    Log::Error("PlayerPrefs: " + file.string() + " " + problem + "; kept as " + backup.string() +
               ", starting empty");
    PruneBackups();
}

void PrefsStore::ReadMembers(const std::vector<MemberText>& members) {
    int skipped = 0;
    for (const MemberText& m : members) {
        Value v;
        std::string key, why;
        if (DecodeKey(m.key, key, why) && DecodeMember(m.value, v, why)) {
            values[key] = std::move(v);
            continue;
        }
        ++skipped;
        Log::Error("PlayerPrefs: " + file.string() + ": key " + Shortened(std::string(m.key)) +
                   " skipped: " + why);
    }
    if (skipped == 0) return;
    // The damaged members go with the repaired store, written once now, so
    // the next launch neither finds them again nor copies the file again.
    fs::path backup = BackupName(file);
    std::error_code ec;
    fs::copy_file(file, backup, ec);
    if (ec) {
        Log::Error("PlayerPrefs: could not copy " + file.string() + " to " + backup.string() + ": " +
                   ec.message() + "; the damaged members stay in the file until the next save");
        return;
    }
    Log::Error("PlayerPrefs: " + file.string() + " kept as " + backup.string() + "; the " +
               std::to_string(values.size()) + " keys that read are written back without the damaged ones");
    PruneBackups();
    dirty = true;
    Save();
}

void PrefsStore::Refuse(const std::string& why) {
    protectFile = true;
    refusal = file.string() + " " + why;
    Log::Error("PlayerPrefs: " + refusal + "; it is left as it is and nothing is saved over it");
}

void PrefsStore::PruneBackups() const {
    // Newest first by the time in the name; the oldest beyond the first few go.
    const std::string prefix = file.filename().string() + ".corrupt-";
    std::vector<std::pair<std::pair<long long, long long>, fs::path>> found;
    std::error_code ec;
    fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        long long ms = 0, n = 0;
        char extra = 0;
        int got = std::sscanf(name.c_str() + prefix.size(), "%lld-%lld%c", &ms, &n, &extra);
        if (got < 1 || got > 2) continue;
        found.push_back({{ms, n}, it->path()});
    }
    if (found.size() <= kKeptBackups) return;
    std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first > b.first; });
    for (size_t i = kKeptBackups; i < found.size(); ++i) {
        std::error_code rm;
        if (fs::remove(found[i].second, rm))
            Log::Info("PlayerPrefs: removed the old backup " + found[i].second.string());
    }
}

fs::path PrefsStore::WriteTarget() const {
    // A store that is a link to a file elsewhere is written where the link
    // points, so the link stays a link.
    std::error_code ec;
    if (!fs::is_symlink(file, ec)) return file;
    fs::path target = fs::weakly_canonical(file, ec);
    return ec ? file : target;
}

bool PrefsStore::Save() {
    if (file.empty()) {
        Log::Error("PlayerPrefs: Save with no file opened");
        return false;
    }
    if (protectFile) {
        Log::Error("PlayerPrefs: not saving over " + file.string() + ": " +
                   (refusal.empty() ? std::string("it is damaged and could not be moved aside") : refusal));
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
    if (!AtomicWriteFile(WriteTarget(), text, &reason)) {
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
