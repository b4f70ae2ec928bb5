/*
 * Collects an event's pairs in the order they were put and hands them to Mgr as flat text. The
 * other Put overloads end in the optional-string one, which holds the rules for empty, absent and
 * repeated keys.
 */
#include "sdk/Track.h"

#include <algorithm>

#include "sdk/Mgr.h"

Track::Track(int16_t src, std::string name) : _src(src), _name(std::move(name)) {}

Track& Track::Put(const std::string& key, const std::optional<std::string>& value) {
    if (key.empty()) return *this;
    auto it = std::find_if(_dictionary.begin(), _dictionary.end(), [&](auto& p) { return p.first == key; });
    if (!value) {
        if (it != _dictionary.end()) _dictionary.erase(it);
        return *this;
    }
    if (it != _dictionary.end()) {
        SdkLog::LogError("Track ", _name, ": key put twice:", key);
        it->second = *value;
        return *this;
    }
    _dictionary.emplace_back(key, *value);
    return *this;
}

Track& Track::Put(const std::string& key, const char* value) {
    return Put(key, value ? std::optional<std::string>(value) : std::nullopt);
}

Track& Track::Put(const TrackParams& keyValues) {
    for (auto& [k, v] : keyValues) Put(k, v);
    return *this;
}

// An absent value is skipped here, not passed on, so an earlier eb_key1 stays.
Track& Track::Put1(const SdkValue& value) {
    if (value.has) Put(EbKey1, value.text);
    return *this;
}

Track& Track::Put2(const SdkValue& value) {
    if (value.has) Put(EbKey2, value.text);
    return *this;
}

Track& Track::Put12(const SdkValue& value1, const SdkValue& value2) {
    Put1(value1);
    return Put2(value2);
}

// Pairs a=1 and b=2 give "a,1#b,2#", with a separator after the last pair too.
std::string Track::Text() const {
    std::string text;
    for (auto& [k, v] : _dictionary) text += k + SplitKey + v + SplitArray;
    return text;
}

// The pairs are kept, so a second Commit sends them again.
void Track::Commit() {
    Mgr::Instance().Track(_src, _name, Text());
}
