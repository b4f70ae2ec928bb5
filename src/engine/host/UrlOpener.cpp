/*
 * Hands requests to open an address to one process-wide opener, held in an atomic pointer so it
 * can be swapped and read from different threads. While that pointer is null, requests go to a
 * recorder that only remembers them. IsSafe and FileUrl are stateless helpers that the recorder's
 * Open does not call, so a caller checks the address first.
 */
#include "engine/host/UrlOpener.h"

#include <atomic>
#include <cctype>

namespace engine {

namespace {
std::atomic<UrlOpener*> installedOpener{nullptr};

// Only s is lowered, so the prefix has to be given in lower case.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

UrlOpener& UrlOpener::Current() {
    UrlOpener* o = installedOpener.load();
    return o ? *o : RecordingUrlOpener::Default();
}

void UrlOpener::Install(UrlOpener* opener) {
    installedOpener.store(opener);
}

bool UrlOpener::IsSafe(const std::string& url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    for (const char* scheme : {"https://", "http://", "file:///", "mailto:"})
        if (StartsWithNoCase(url, scheme) && url.size() > std::char_traits<char>::length(scheme)) return true;
    return false;
}

std::string UrlOpener::FileUrl(const std::string& absolutePath) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : absolutePath) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

RecordingUrlOpener& RecordingUrlOpener::Default() {
    static RecordingUrlOpener recorder;
    return recorder;
}

bool RecordingUrlOpener::Open(const std::string& url) {
    std::lock_guard lock(mutex);
    opened.push_back(url);
    if (opened.size() > kKept) opened.erase(opened.begin());
    return true;
}

std::vector<std::string> RecordingUrlOpener::Opened() const {
    std::lock_guard lock(mutex);
    return opened;
}

void RecordingUrlOpener::Clear() {
    std::lock_guard lock(mutex);
    opened.clear();
}

}  // namespace engine
