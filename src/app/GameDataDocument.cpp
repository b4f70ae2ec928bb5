#include "app/GameDataDocument.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/NumberText.h"

namespace {

using json = nlohmann::ordered_json;

// [SECTION] writing

class Writer {
public:
    std::string out;
    bool first = true;

    void Key(const char* name) {
        if (!first) out += ',';
        first = false;
        out += '"';
        out += name;
        out += "\":";
    }
    void Bool(bool v) { out += v ? "true" : "false"; }
    void Int(int v) {
        char buf[16];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, r.ptr);
    }
    // A non-finite number has no JSON form; 0 keeps the document readable.
    void Float(float v) { Finite(v) ? engine::AppendRoundTripText(out, v) : void(out += "0.0"); }
    void Double(double v) { Finite(v) ? engine::AppendRoundTripText(out, v) : void(out += "0.0"); }
    // One "name":value pair; the overload picks the number form of the field's type.
    void Member(const char* name, bool v) { Key(name), Bool(v); }
    void Member(const char* name, int v) { Key(name), Int(v); }
    void Member(const char* name, float v) { Key(name), Float(v); }
    void Member(const char* name, double v) { Key(name), Double(v); }
    void String(const std::string& s) { out += json(s).dump(-1, ' ', false, json::error_handler_t::replace); }

    template <class T>
    static bool Finite(T v) {
        return std::isfinite(v);
    }
};

void WriteOrder(Writer& w, const OrderData& o) {
    w.out += '{';
    w.first = true;
    w.Member("startTime", o.startTime);
    w.Member("state", static_cast<int>(o.state));
    w.Member("hasAdCount", o.hasAdCount);
    w.Member("queueRat", o.queueRat);
    w.Member("isLevel", o.isLevel);
    w.Member("hasTime", o.hasTime);
    w.out += '}';
}

void WriteSkin(Writer& w, const SkinChildData& s) {
    w.out += '{';
    w.first = true;
    w.Member("count", s.count);
    w.Member("startTime", s.startTime);
    w.Member("hasAdCount", s.hasAdCount);
    w.out += '}';
}

// [SECTION] reading

struct Reader {
    const json& doc;
    GameDataDocument::ReadResult& result;

    const json* Member(const char* name) {
        auto it = doc.find(name);
        return it == doc.end() || it->is_null() ? nullptr : &*it;
    }
    void Skip(const char* name, const char* why) { result.skipped.push_back(std::string(name) + ": " + why); }

    static bool AsInt(const json& j, int& out) {
        if (j.is_number_integer()) {
            auto v = j.get<int64_t>();
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
            out = static_cast<int>(v);
            return true;
        }
        if (j.is_number_unsigned()) {
            auto v = j.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
            out = static_cast<int>(v);
            return true;
        }
        if (j.is_number_float()) {
            double d = j.get<double>();
            if (d != std::floor(d) || d < std::numeric_limits<int>::min() ||
                d > std::numeric_limits<int>::max())
                return false;
            out = static_cast<int>(d);
            return true;
        }
        return false;
    }
    static bool AsDouble(const json& j, double& out) {
        if (!j.is_number()) return false;
        out = j.get<double>();
        return std::isfinite(out);
    }

    void Bool(const char* name, bool& field) {
        if (const json* j = Member(name)) {
            if (j->is_boolean())
                field = j->get<bool>();
            else
                Skip(name, "expected true or false");
        }
    }
    void Int(const char* name, int& field) {
        if (const json* j = Member(name)) {
            if (!AsInt(*j, field)) Skip(name, "expected a 32-bit integer");
        }
    }
    void Float(const char* name, float& field) {
        if (const json* j = Member(name)) {
            double d;
            if (AsDouble(*j, d))
                field = static_cast<float>(d);
            else
                Skip(name, "expected a number");
        }
    }
    void Double(const char* name, double& field) {
        if (const json* j = Member(name)) {
            if (!AsDouble(*j, field)) Skip(name, "expected a number");
        }
    }
    void IntList(const char* name, std::vector<int>& field) {
        const json* j = Member(name);
        if (!j) return;
        std::vector<int> list;
        if (j->is_array()) {
            for (auto& e : *j) {
                int v;
                if (!AsInt(e, v)) return Skip(name, "expected an array of integers");
                list.push_back(v);
            }
            field = std::move(list);
        } else {
            Skip(name, "expected an array");
        }
    }
    void StringList(const char* name, std::vector<std::string>& field) {
        const json* j = Member(name);
        if (!j) return;
        if (!j->is_array()) return Skip(name, "expected an array");
        std::vector<std::string> list;
        for (auto& e : *j) {
            if (!e.is_string()) return Skip(name, "expected an array of texts");
            list.push_back(e.get<std::string>());
        }
        field = std::move(list);
    }
    bool Skin(const json& j, SkinChildData& s) {
        if (!j.is_object()) return false;
        double d;
        if (auto it = j.find("count"); it != j.end() && !it->is_null()) {
            if (!AsDouble(*it, d)) return false;
            s.count = static_cast<float>(d);
        }
        if (auto it = j.find("startTime"); it != j.end() && !it->is_null()) {
            if (!AsDouble(*it, s.startTime)) return false;
        }
        if (auto it = j.find("hasAdCount"); it != j.end() && !it->is_null()) {
            if (!AsInt(*it, s.hasAdCount)) return false;
        }
        return true;
    }
    bool Order(const json& j, OrderData& o) {
        if (!j.is_object()) return false;
        double d;
        int state = 0;
        if (auto it = j.find("startTime"); it != j.end() && !it->is_null())
            if (!AsDouble(*it, o.startTime)) return false;
        if (auto it = j.find("state"); it != j.end() && !it->is_null()) {
            if (!AsInt(*it, state) || state < 0 || state > 3) return false;
            o.state = static_cast<OrderEnum>(state);
        }
        if (auto it = j.find("hasAdCount"); it != j.end() && !it->is_null())
            if (!AsInt(*it, o.hasAdCount)) return false;
        if (auto it = j.find("queueRat"); it != j.end() && !it->is_null()) {
            if (!AsDouble(*it, d)) return false;
            o.queueRat = static_cast<float>(d);
        }
        if (auto it = j.find("isLevel"); it != j.end() && !it->is_null()) {
            if (!it->is_boolean()) return false;
            o.isLevel = it->get<bool>();
        }
        if (auto it = j.find("hasTime"); it != j.end() && !it->is_null()) {
            if (!AsDouble(*it, d)) return false;
            o.hasTime = static_cast<float>(d);
        }
        return true;
    }
    void SkinMap(const char* name, engine::OrderedMap<std::string, SkinChildData>& field) {
        const json* j = Member(name);
        if (!j) return;
        if (!j->is_object()) return Skip(name, "expected an object");
        engine::OrderedMap<std::string, SkinChildData> map;
        for (auto& [key, value] : j->items()) {
            SkinChildData s;
            if (!Skin(value, s)) return Skip(name, "an entry is not a skin record");
            map[key] = s;
        }
        field = std::move(map);
    }
    void OrderMap(const char* name, engine::OrderedMap<int, std::vector<OrderData>>& field) {
        const json* j = Member(name);
        if (!j) return;
        if (!j->is_object()) return Skip(name, "expected an object");
        engine::OrderedMap<int, std::vector<OrderData>> map;
        for (auto& [key, value] : j->items()) {
            int id = 0;
            try {
                size_t used = 0;
                long long v = std::stoll(key, &used);
                if (used != key.size() || v < std::numeric_limits<int>::min() ||
                    v > std::numeric_limits<int>::max())
                    return Skip(name, "an entry key is not a 32-bit integer");
                id = static_cast<int>(v);
            } catch (...) {
                return Skip(name, "an entry key is not a 32-bit integer");
            }
            if (!value.is_array()) return Skip(name, "an entry is not an array of orders");
            std::vector<OrderData> orders;
            for (auto& o : value) {
                OrderData order;
                if (!Order(o, order)) return Skip(name, "an entry holds something that is not an order");
                orders.push_back(order);
            }
            map[id] = std::move(orders);
        }
        field = std::move(map);
    }
};

}  // namespace

std::string GameDataDocument::Write(const GameData& d) {
    Writer w;
    w.out.reserve(512);
    w.out += '{';
    w.Member("SoundEnabled", d.SoundEnabled);
    w.Member("MusicEnabled", d.MusicEnabled);
    w.Member("TapEnabled", d.TapEnabled);
    w.Member("level", d.level);
    w.Member("isNextStr", d.isNextStr);
    w.Member("hasGuide", d.hasGuide);
    w.Member("money", d.money);
    w.Member("hasAgree", d.hasAgree);
    w.Key("arrSelectSkinId");
    w.out += '[';
    for (size_t i = 0; i < d.arrSelectSkinId.size(); ++i) {
        if (i) w.out += ',';
        w.Int(d.arrSelectSkinId[i]);
    }
    w.out += ']';
    w.Member("jinBi", d.jinBi);
    w.Member("zuanShi", d.zuanShi);
    w.Member("diamondMoreFreeCount", d.diamondMoreFreeCount);
    w.Member("giftCount", d.giftCount);
    w.Member("isFistLevelDiamond", d.isFistLevelDiamond);
    w.Member("diamondBaoLiuCount", d.diamondBaoLiuCount);
    w.Key("dicSkinCount");
    w.out += '{';
    {
        bool firstEntry = true;
        for (auto& [title, skin] : d.dicSkinCount) {
            if (!firstEntry) w.out += ',';
            firstEntry = false;
            w.String(title);
            w.out += ':';
            WriteSkin(w, skin);
        }
    }
    w.out += '}';
    w.first = false;
    w.Key("dicGameOrderData");
    w.out += '{';
    {
        bool firstEntry = true;
        for (auto& [id, orders] : d.dicGameOrderData) {
            if (!firstEntry) w.out += ',';
            firstEntry = false;
            w.out += '"';
            w.Int(id);
            w.out += "\":[";
            for (size_t i = 0; i < orders.size(); ++i) {
                if (i) w.out += ',';
                WriteOrder(w, orders[i]);
            }
            w.out += ']';
        }
    }
    w.out += '}';
    w.first = false;
    w.Member("tiXianLevel", d.tiXianLevel);
    w.Member("WZIsOpen", d.WZIsOpen);
    w.Member("isMultiLanguage", d.isMultiLanguage);
    w.Key("hasSendEvent");
    w.out += '[';
    for (size_t i = 0; i < d.hasSendEvent.size(); ++i) {
        if (i) w.out += ',';
        w.String(d.hasSendEvent[i]);
    }
    w.out += ']';
    w.Member("allZuanShi", d.allZuanShi);
    w.Member("hasFiveStar", d.hasFiveStar);
    w.out += '}';
    return w.out;
}

GameDataDocument::ReadResult GameDataDocument::Read(const std::string& text, GameData& d) {
    ReadResult result;
    d = GameData();
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        result.error = "not valid JSON";
        return result;
    }
    if (!doc.is_object()) {
        result.error = "not a JSON object";
        return result;
    }
    result.valid = true;
    Reader r{doc, result};
    r.Bool("SoundEnabled", d.SoundEnabled);
    r.Bool("MusicEnabled", d.MusicEnabled);
    r.Bool("TapEnabled", d.TapEnabled);
    r.Int("level", d.level);
    r.Double("isNextStr", d.isNextStr);
    r.Int("hasGuide", d.hasGuide);
    r.Int("money", d.money);
    r.Bool("hasAgree", d.hasAgree);
    r.IntList("arrSelectSkinId", d.arrSelectSkinId);
    r.Float("jinBi", d.jinBi);
    r.Double("zuanShi", d.zuanShi);
    r.Int("diamondMoreFreeCount", d.diamondMoreFreeCount);
    r.Int("giftCount", d.giftCount);
    r.Bool("isFistLevelDiamond", d.isFistLevelDiamond);
    r.Int("diamondBaoLiuCount", d.diamondBaoLiuCount);
    r.SkinMap("dicSkinCount", d.dicSkinCount);
    r.OrderMap("dicGameOrderData", d.dicGameOrderData);
    r.Float("tiXianLevel", d.tiXianLevel);
    r.Bool("WZIsOpen", d.WZIsOpen);
    r.Bool("isMultiLanguage", d.isMultiLanguage);
    r.StringList("hasSendEvent", d.hasSendEvent);
    r.Float("allZuanShi", d.allZuanShi);
    r.Bool("hasFiveStar", d.hasFiveStar);
    return result;
}
