// The record reader against the JSON library's own parser: a text is a
// readable record exactly when the library parses it into an object, and
// every plain member of the right type reads as the value the library's tree
// holds for it (its last one, where a name is written twice). Lists and maps
// keep at most what the tree holds, entry for entry in the tree's terms.
// The level and the day stamp are the exceptions the reader makes on purpose:
// they are range-checked as they enter.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzSupport.h"
#include "app/GameDataDocument.h"
#include "engine/core/DateTime.h"

namespace {

using json = nlohmann::json;

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The 32-bit integer a tree value stands for, if it is one.
bool TreeInt(const json& v, int& out) {
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v.get<uint64_t>());
        return true;
    }
    if (v.is_number_integer()) {
        int64_t i = v.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(i);
        return true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

void CheckBool(const json& doc, const char* name, bool field) {
    auto it = doc.find(name);
    if (it != doc.end() && it->is_boolean()) FUZZ_CHECK(field == it->get<bool>());
}
void CheckInt(const json& doc, const char* name, int field) {
    auto it = doc.find(name);
    int v = 0;
    if (it != doc.end() && TreeInt(*it, v)) FUZZ_CHECK(field == v);
}
void CheckDouble(const json& doc, const char* name, double field) {
    auto it = doc.find(name);
    if (it != doc.end() && it->is_number()) FUZZ_CHECK(SameBits(field, it->get<double>()));
}
void CheckFloat(const json& doc, const char* name, float field) {
    auto it = doc.find(name);
    if (it != doc.end() && it->is_number()) {
        float v = static_cast<float>(it->get<double>());
        FUZZ_CHECK(std::memcmp(&field, &v, sizeof v) == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzzsupport::Text(data, size);
    GameData record;
    auto result = GameDataDocument::Read(text, record);

    json doc = json::parse(text, nullptr, false);
    const bool library = !doc.is_discarded() && doc.is_object();
    FUZZ_CHECK(result.valid == library);
    if (!library) {
        FUZZ_CHECK(record == GameData());
        return 0;
    }

    CheckBool(doc, "SoundEnabled", record.SoundEnabled);
    CheckBool(doc, "MusicEnabled", record.MusicEnabled);
    CheckBool(doc, "TapEnabled", record.TapEnabled);
    // Two members are range-checked as they enter: the level into 0 .. kMaxLevel, the stamp to real dates.
    if (auto it = doc.find("level"); it != doc.end()) {
        int v = 0;
        if (TreeInt(*it, v)) FUZZ_CHECK(record.level == std::clamp(v, 0, GameData::kMaxLevel));
    }
    if (auto it = doc.find("isNextStr"); it != doc.end() && it->is_number()) {
        double v = it->get<double>();
        bool date = v >= engine::DateTime::kMinOADate && v <= engine::DateTime::kMaxOADate;
        FUZZ_CHECK(SameBits(record.isNextStr, date ? v : 0.0));
    }
    CheckInt(doc, "hasGuide", record.hasGuide);
    CheckInt(doc, "money", record.money);
    CheckBool(doc, "hasAgree", record.hasAgree);
    CheckFloat(doc, "jinBi", record.jinBi);
    CheckDouble(doc, "zuanShi", record.zuanShi);
    CheckInt(doc, "diamondMoreFreeCount", record.diamondMoreFreeCount);
    CheckInt(doc, "giftCount", record.giftCount);
    CheckBool(doc, "isFistLevelDiamond", record.isFistLevelDiamond);
    CheckInt(doc, "diamondBaoLiuCount", record.diamondBaoLiuCount);
    CheckFloat(doc, "tiXianLevel", record.tiXianLevel);
    CheckBool(doc, "WZIsOpen", record.WZIsOpen);
    CheckBool(doc, "isMultiLanguage", record.isMultiLanguage);
    CheckFloat(doc, "allZuanShi", record.allZuanShi);
    CheckBool(doc, "hasFiveStar", record.hasFiveStar);

    // Lists: the elements that have the right type, in their order.
    if (auto it = doc.find("arrSelectSkinId"); it != doc.end() && it->is_array()) {
        std::vector<int> ids;
        for (auto& v : *it)
            if (int id = 0; TreeInt(v, id)) ids.push_back(id);
        FUZZ_CHECK(record.arrSelectSkinId == ids);
    }
    if (auto it = doc.find("hasSendEvent"); it != doc.end() && it->is_array()) {
        std::vector<std::string> names;
        for (auto& v : *it)
            if (v.is_string()) names.push_back(v.get<std::string>());
        FUZZ_CHECK(record.hasSendEvent == names);
    }
    // Maps: never an entry the tree does not hold.
    if (auto it = doc.find("dicSkinCount"); it != doc.end() && it->is_object()) {
        FUZZ_CHECK(record.dicSkinCount.size() <= it->size());
        for (auto& [title, skin] : record.dicSkinCount) {
            auto t = it->find(title);
            FUZZ_CHECK(t != it->end() && t->is_object());
        }
    } else {
        FUZZ_CHECK(record.dicSkinCount.empty());
    }
    if (auto it = doc.find("dicGameOrderData"); it != doc.end() && it->is_object()) {
        size_t orders = 0;
        for (const json& list : *it)
            if (list.is_array()) orders += list.size();
        size_t kept = 0;
        for (auto& [id, list] : record.dicGameOrderData) kept += list.size();
        FUZZ_CHECK(kept <= orders);
    } else {
        FUZZ_CHECK(record.dicGameOrderData.empty());
    }
    FUZZ_CHECK(result.skipped.empty() || !result.skipped.front().empty());
    return 0;
}
