#pragma once
// The bag of extra values sent with every ad call, as "key,value#" pairs in the
// order they were put.

#include <string>
#include <utility>
#include <vector>

#include "sdk/SdkValue.h"

class AdEvent {
public:
    static constexpr const char* ExtKey1 = "ext_key1";
    static constexpr const char* ExtKey2 = "ext_key2";
    static constexpr const char* SplitKey = ",";
    static constexpr const char* SplitArray = "#";

    // Nothing when key is empty. Putting a key twice replaces its value in
    // place and logs an SDK error: the pair stays unique, as the host expects.
    AdEvent& Put(const std::string& key, const std::string& value);
    AdEvent& Put(const std::string& key, const char* value) {
        return Put(key, std::string(value ? value : ""));
    }
    AdEvent& Put(const std::string& key, int value) { return Put(key, std::to_string(value)); }
    AdEvent& Put(const std::string& key, long value) { return Put(key, std::to_string(value)); }
    AdEvent& Put(const std::string& key, long long value) { return Put(key, std::to_string(value)); }
    AdEvent& Put(const std::string& key, bool value) {
        return Put(key, std::string(value ? "True" : "False"));
    }
    AdEvent& Put(const std::vector<std::pair<std::string, std::string>>& keyValues);

    AdEvent& Put1(const SdkValue& value);
    AdEvent& Put2(const SdkValue& value);
    AdEvent& Put12(const SdkValue& value1, const SdkValue& value2);

    std::string ToString() const;
    const std::vector<std::pair<std::string, std::string>>& Pairs() const { return pairs; }

private:
    std::vector<std::pair<std::string, std::string>> pairs;
};
