/*
 * Converts the economy JSON document into typed tables and splits the number texts stored inside
 * them. Parse builds the JSON tree and runs one Reader over it: Table walks the records, a lambda
 * per table names the fields, and Member hands each value to the Read overload that fits the
 * field's C++ type. Wrong values go into one shared problem list and reading carries on; only text
 * that does not parse, or a top level that is not an object, stops it at once.
 */
#include "economy/UIConfigData.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::ordered_json;

// [SECTION] member readers
//
// A member of the wrong type is reported with its path and leaves the default
// in place, so one bad entry names itself instead of hiding the rest. A null
// member keeps its default too: writers of these tables use it for "unset".

class Reader {
public:
    // Keeps a reference to the caller's list, which must outlive the Reader.
    explicit Reader(std::vector<ConfigProblem>& problems) : problems(problems) {}

    void Bad(const std::string& path, const std::string& detail) {
        problems.push_back({ConfigRule::MemberType, path, detail});
    }

    static const char* TypeName(const json& v) { return v.type_name(); }

    void Read(const json& v, const std::string& path, int& out) {
        if (v.is_number_integer()) {
            // The unsigned case is compared first, because a value above the int64_t range would
            // turn negative in the signed conversion and could slip through. For example,
            // 3000000000 exceeds 2147483647 and is reported, not wrapped.
            if (v.is_number_unsigned() ? v.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())
                                       : (v.get<int64_t>() < std::numeric_limits<int>::min() ||
                                          v.get<int64_t>() > std::numeric_limits<int>::max()))
                return Bad(path, "whole number out of range");
            out = static_cast<int>(v.get<int64_t>());
            return;
        }
        if (v.is_number_float()) {
            double d = v.get<double>();
            // Accepts whole numbers written as floats, so 3.0 and 2e3 are read as 3 and 2000,
            // while 2.5 and 1e10 are reported. The limit is tested before the cast because
            // converting an oversized double to int is undefined.
            if (d != std::floor(d) || std::fabs(d) > std::numeric_limits<int>::max())
                return Bad(path, "expected a whole number, found " + v.dump());
            out = static_cast<int>(d);
            return;
        }
        Bad(path, std::string("expected a whole number, found ") + TypeName(v));
    }
    void Read(const json& v, const std::string& path, std::string& out) {
        if (!v.is_string()) return Bad(path, std::string("expected a text, found ") + TypeName(v));
        out = v.get<std::string>();
    }
    template <class T>
    void Read(const json& v, const std::string& path, std::vector<T>& out) {
        if (!v.is_array()) return Bad(path, std::string("expected an array, found ") + TypeName(v));
        std::vector<T> list;
        list.reserve(v.size());
        size_t i = 0;
        for (const auto& e : v) {
            // A bad element is reported but still takes its place as a default value, so later
            // elements keep their index: [5,"x",7] reports path/1 and stores 5, 0, 7.
            T item{};
            Read(e, path + "/" + std::to_string(i++), item);
            list.push_back(std::move(item));
        }
        // Replaces the old content whole, so a list in the document never mixes with the default
        // entries.
        out = std::move(list);
    }

    // The member `name` of `obj` when present and not null.
    template <class T>
    void Member(const json& obj, const char* name, const std::string& path, T& out) {
        auto it = obj.find(name);
        if (it == obj.end() || it->is_null()) return;
        Read(*it, path + "/" + name, out);
    }

    bool Key(const std::string& text, const std::string& path, int& out) {
        int v = 0;
        auto r = std::from_chars(text.data(), text.data() + text.size(), v);
        // The whole text must be consumed: "12" passes, while "12a", " 1" and "+1" are reported.
        if (r.ec != std::errc() || r.ptr != text.data() + text.size() || text.empty()) {
            problems.push_back({ConfigRule::MapKey, path + "/" + text, "not a whole number"});
            return false;
        }
        out = v;
        return true;
    }
    // Text keys are taken as they are; this overload lets Table serve both key types with one
    // loop.
    bool Key(const std::string& text, const std::string&, std::string& out) {
        out = text;
        return true;
    }

    template <class K, class V, class Fill>
    void Table(const json& doc, const char* name, ConfigMap<K, V>& out, Fill fill) {
        auto it = doc.find(name);
        if (it == doc.end() || it->is_null()) return;
        if (!it->is_object()) return Bad(name, std::string("expected an object, found ") + TypeName(*it));
        // Cleared only after the type check, so a missing, null or mistyped table leaves `out` as
        // it was.
        out.clear();
        out.reserve(it->size());
        for (const auto& [keyText, value] : it->items()) {
            std::string path = std::string(name) + "/" + keyText;
            K key{};
            // A bad key or a non-object value drops that one record; the loop goes on so the
            // remaining records are checked in the same run.
            if (!Key(keyText, name, key)) continue;
            if (!value.is_object()) {
                Bad(path, std::string("expected an object, found ") + TypeName(value));
                continue;
            }
            V record;
            // Type errors inside the record are reported by `fill`, and the record is stored
            // anyway with defaults in those members.
            fill(value, path, record);
            out.set(key, std::move(record));
        }
    }

private:
    std::vector<ConfigProblem>& problems;
};

}  // namespace

// [SECTION] language columns

const std::string* language::Column(std::string_view name) const {
    // Shares the lookup below by casting const away; that lookup changes nothing, and the pointer
    // is const again on return.
    return const_cast<language*>(this)->Column(name);
}

std::string* language::Column(std::string_view name) {
    // Must list the fields in the same order as kColumns, since only the position ties a name to
    // its field. A name added there without a pointer here would index past the end of this array.
    std::string* columns[] = {&English, &Portuguese, &Malaysian, &Indonesia, &Thailand, &Vietnam,
                              &Spanish, &Russian,    &French,    &German,    &Hindi,    &Japanese,
                              &Korean,  &Turkish,    &Arabic,    &Filipino};
    for (size_t i = 0; i < kColumns.size(); ++i)
        if (kColumns[i] == name) return columns[i];
    return nullptr;
}

// [SECTION] document

std::vector<std::string> UIConfigData::DefaultItemTitles() {
    // Starting value of SkinExchangeChildKeyList; an array of that name in the document replaces
    // it instead of extending it.
    return {"Nova Captain Suit",  "Meteor Blade",        "Orbit Jetpack",     "Stardust Cape",
            "Comet Visor",        "Golden Thunder Kart", "Rocket Wheels",     "Checkered Racer Helmet",
            "Neon Exhaust Trail", "Pit Crew Gloves",     "Moonpetal Dress",   "Firefly Lantern",
            "Willow Wand",        "Mossy Boots",         "Dewdrop Satchel",   "Ironleaf Commander",
            "Bramble Cannon",     "Thornguard Shield",   "Scout Goggles",     "Field Medic Kit",
            "Coral Crown",        "Tidecaller Trident",  "Seafoam Surfboard", "Shell Compass",
            "Kelp Scarf",         "Phoenix Rider Armor", "Cinder Bow",        "Ashen Wings",
            "Flame Crest Ring",   "Smoke Bomb Pouch"};
}

bool UIConfigData::Parse(std::string_view text, UIConfigData& out, std::vector<ConfigProblem>& problems) {
    // The caller's list may already hold entries, so success is judged by whether this call added
    // more.
    size_t before = problems.size();
    json doc;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        // Also out_of_range: a number too large for a double fails the parse that way.
        problems.push_back({ConfigRule::Readable, "(document)", e.what()});
        return false;
    }
    if (!doc.is_object()) {
        problems.push_back(
            {ConfigRule::Readable, "(document)", std::string("top level is ") + doc.type_name()});
        return false;
    }
    Reader r(problems);

    // The leading :: on the record type is required: inside UIConfigData the plain name means the
    // map member, not the struct.
    r.Table(doc, "SkinExchange", out.SkinExchange,
            [&](const json& v, const std::string& p, ::SkinExchange& g) {
                r.Member(v, "id", p, g.id);
                r.Member(v, "CNName", p, g.CNName);
                r.Member(v, "img", p, g.img);
                r.Member(v, "btnImgS", p, g.btnImgS);
                r.Member(v, "btnImgB", p, g.btnImgB);
                r.Member(v, "chooseGameImg", p, g.chooseGameImg);
                r.Member(v, "moneyImgS", p, g.moneyImgS);
                r.Member(v, "moneyImgBig", p, g.moneyImgBig);
                r.Member(v, "tiXianIcon", p, g.tiXianIcon);
                r.Member(v, "tiXianIconB", p, g.tiXianIconB);
                r.Member(v, "duiRat", p, g.duiRat);
                r.Member(v, "priority", p, g.priority);
            });
    // Key lists sit at the top level and pass an empty path, so their problems read
    // "/SkinExchangeKeyList", while table paths begin with the bare table name.
    r.Member(doc, "SkinExchangeKeyList", "", out.SkinExchangeKeyList);
    r.Table(doc, "SkinExchangeChild", out.SkinExchangeChild,
            [&](const json& v, const std::string& p, ::SkinExchangeChild& c) {
                r.Member(v, "title", p, c.title);
                r.Member(v, "img", p, c.img);
                r.Member(v, "content", p, c.content);
                r.Member(v, "type", p, c.type);
                r.Member(v, "piecesImg", p, c.piecesImg);
                r.Member(v, "grade", p, c.grade);
            });
    r.Member(doc, "SkinExchangeChildKeyList", "", out.SkinExchangeChildKeyList);
    r.Table(doc, "SkinWeight", out.SkinWeight, [&](const json& v, const std::string& p, ::SkinWeight& w) {
        r.Member(v, "rat", p, w.rat);
        r.Member(v, "arr_int", p, w.arr_int);
        r.Member(v, "arr2_int", p, w.arr2_int);
        r.Member(v, "arr3_int", p, w.arr3_int);
    });
    r.Member(doc, "SkinWeightKeyList", "", out.SkinWeightKeyList);
    r.Table(doc, "SkinProductionWeight", out.SkinProductionWeight,
            [&](const json& v, const std::string& p, ::SkinProductionWeight& w) {
                r.Member(v, "grade", p, w.grade);
                r.Member(v, "arrRang", p, w.arrRang);
                r.Member(v, "arrProduce", p, w.arrProduce);
                r.Member(v, "arr_string", p, w.arr_string);
            });
    r.Member(doc, "SkinProductionWeightKeyList", "", out.SkinProductionWeightKeyList);
    r.Table(doc, "queue", out.queue, [&](const json& v, const std::string& p, ::queue& q) {
        r.Member(v, "day", p, q.day);
        r.Member(v, "queue1", p, q.queue1);
    });
    r.Member(doc, "queueKeyList", "", out.queueKeyList);
    r.Table(doc, "language", out.language, [&](const json& v, const std::string& p, ::language& l) {
        // The names come from kColumns itself, so Column finds each one and the dereference holds.
        // They view string literals, so data() is null-terminated as Member needs.
        for (auto column : ::language::kColumns) r.Member(v, column.data(), p, *l.Column(column));
    });
    r.Member(doc, "languageKeyList", "", out.languageKeyList);
    // On false, `out` still holds all that could be read, with defaults in place of the rest.
    return problems.size() == before;
}

// [SECTION] number texts

bool UIConfigData::ParseNumbers(std::string_view text, std::vector<float>& out) {
    out.clear();
    auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    size_t start = 0;
    bool allBlank = true;
    for (char c : text) allBlank = allBlank && isBlank(c);
    // Blank text has to leave here as an empty list, because the loop below would reject it as an
    // empty part.
    if (allBlank) return true;
    // The <= matters for a trailing comma: with "1," the next start equals the size, and one more
    // pass finds the empty part and refuses the text.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string_view part =
            text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        while (!part.empty() && isBlank(part.front())) part.remove_prefix(1);
        while (!part.empty() && isBlank(part.back())) part.remove_suffix(1);
        // from_chars does not accept a leading plus sign, so it is removed first.
        if (!part.empty() && part.front() == '+') part.remove_prefix(1);
        float v = 0;
        auto r = std::from_chars(part.data(), part.data() + part.size(), v, std::chars_format::general);
        // Refuses empty parts ("1,,2"), leftovers ("0.5x") and values too large for a float. The
        // isfinite test is needed because from_chars also reads "inf" and "nan".
        if (part.empty() || r.ec != std::errc() || r.ptr != part.data() + part.size() || !std::isfinite(v))
            return false;
        out.push_back(v);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return true;
}

bool UIConfigData::ParseRange(std::string_view text, float& lo, float& hi) {
    std::vector<float> parts;
    // Exactly two numbers are required; otherwise `lo` and `hi` stay untouched. "0.6,0.7" gives
    // 0.6 and 0.7. Their order is not checked here.
    if (!ParseNumbers(text, parts) || parts.size() != 2) return false;
    lo = parts[0];
    hi = parts[1];
    return true;
}
