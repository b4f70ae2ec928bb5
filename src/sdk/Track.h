#pragma once
// One analytics event being built: a kind (512 ordinary, 513 special), a name
// and ordered key/value pairs sent as "key,value#" text.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/SdkValue.h"

// Extra pairs of an event, in the order they are put; an absent value removes
// its key.
using TrackParams = std::vector<std::pair<std::string, std::optional<std::string>>>;

class Track {
public:
    static constexpr const char* EbKey1 = "eb_key1";
    static constexpr const char* EbKey2 = "eb_key2";
    static constexpr const char* SplitKey = ",";
    static constexpr const char* SplitArray = "#";

    Track(int16_t src, std::string name);

    // Nothing when key is empty; an absent value removes the key. Putting a key
    // again replaces its value in place (logged as an SDK error).
    Track& Put(const std::string& key, const std::optional<std::string>& value);
    Track& Put(const std::string& key, const char* value);
    Track& Put(const std::string& key, const std::string& value) { return Put(key, std::optional(value)); }
    Track& Put(const std::string& key, int value) { return Put(key, std::to_string(value)); }
    Track& Put(const std::string& key, long value) { return Put(key, std::to_string(value)); }
    Track& Put(const std::string& key, long long value) { return Put(key, std::to_string(value)); }
    Track& Put(const std::string& key, bool value) { return Put(key, std::string(value ? "True" : "False")); }
    Track& Put(const TrackParams& keyValues);

    Track& Put1(const SdkValue& value);
    Track& Put2(const SdkValue& value);
    Track& Put12(const SdkValue& value1, const SdkValue& value2);

    std::string Text() const;
    void Commit();

    int16_t _src;
    std::string _name;
    std::vector<std::pair<std::string, std::string>> _dictionary;
};
