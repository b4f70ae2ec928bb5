/*
 * Collects key-value pairs through chainable calls and flattens them to one string; the other Put
 * forms end in the two-string Put, which keeps keys unique.
 */
#include "sdk/AdEvent.h"

#include "sdk/SdkLog.h"

AdEvent& AdEvent::Put(const std::string& key, const std::string& value) {
    if (key.empty()) return *this;
    for (auto& [k, v] : pairs) {
        if (k == key) {
            SdkLog::LogError("AdEvent: key put twice:", key);
            v = value;
            return *this;
        }
    }
    pairs.emplace_back(key, value);
    return *this;
}

AdEvent& AdEvent::Put(const std::vector<std::pair<std::string, std::string>>& keyValues) {
    for (auto& [k, v] : keyValues) Put(k, v);
    return *this;
}

// A value whose has flag is unset adds no pair, so a missing value stays distinct from an empty
// one.
AdEvent& AdEvent::Put1(const SdkValue& value) {
    if (value.has) Put(ExtKey1, value.text);
    return *this;
}

AdEvent& AdEvent::Put2(const SdkValue& value) {
    if (value.has) Put(ExtKey2, value.text);
    return *this;
}

AdEvent& AdEvent::Put12(const SdkValue& value1, const SdkValue& value2) {
    Put1(value1);
    return Put2(value2);
}

// Pairs a=1 and b=2 give "a,1#b,2#": the last pair keeps its "#" too.
std::string AdEvent::ToString() const {
    std::string text;
    for (auto& [k, v] : pairs) text += k + SplitKey + v + SplitArray;
    return text;
}
