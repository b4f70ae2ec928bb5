#include "app/GameDataDocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "app/JsonCursor.h"
#include "engine/core/NumberText.h"
#include "engine/prefs/JsonText.h"

namespace {

// [SECTION] writing

// Every member is bounded (a name and one number), so each one asks for its
// room once and is then written with plain stores instead of a string append
// per piece; the string is only ever as long as what was written.
class Writer {
public:
    explicit Writer(size_t capacity) { out.reserve(capacity); }

    std::string Take() { return std::move(out); }
    // Room for `bytes` more; the answer is where they go, Done() says where they ended.
    char* Room(size_t bytes) {
        size_t n = out.size();
        out.resize(n + bytes);
        return out.data() + n;
    }
    void Done(char* end) { out.resize(static_cast<size_t>(end - out.data())); }
    void Char(char c) { out += c; }
    void Text(const std::string& cached) { out += cached; }
    void String(const std::string& s) { engine::AppendJsonString(out, s); }
    size_t Size() const { return out.size(); }

    // `"name":` with a comma before all but an object's first member.
    template <size_t N>
    static char* Key(char* p, const char (&name)[N], bool first) {
        if (!first) *p++ = ',';
        *p++ = '"';
        p = Copy(p, name, N - 1);
        *p++ = '"';
        *p++ = ':';
        return p;
    }
    static char* Value(char* p, bool v) { return v ? Copy(p, "true", 4) : Copy(p, "false", 5); }
    static char* Value(char* p, int v) { return std::to_chars(p, p + 12, v).ptr; }
    static char* Value(char* p, float v) { return Number(p, v); }
    static char* Value(char* p, double v) { return Number(p, v); }
    // Longest name plus punctuation plus the longest number this writer prints.
    static constexpr size_t kMemberRoom = 32 + 64;

private:
    std::string out;

    static char* Copy(char* p, const char* s, size_t len) {
        std::memcpy(p, s, len);
        return p + len;
    }
    // The engine's round-trip text (engine::AppendRoundTripText) written in
    // place: fixed notation for everyday magnitudes, scientific only for the
    // very small and the very large, always with a decimal point. A
    // non-finite number has no JSON form; 0 keeps the document readable.
    template <class T>
    static char* Number(char* p, T v) {
        if (!std::isfinite(v)) return Copy(p, "0.0", 3);
        T mag = std::fabs(v);
        bool fixed = v == 0 || (mag >= static_cast<T>(1e-5) && mag < static_cast<T>(1e15));
        auto r = fixed ? std::to_chars(p, p + 60, v, std::chars_format::fixed) : std::to_chars(p, p + 60, v);
        char* end = r.ptr;
        char* e = std::find_if(p, end, [](char c) { return c == 'e' || c == 'E'; });
        if (std::find(p, e, '.') == e) {
            std::memmove(e + 2, e, static_cast<size_t>(end - e));
            e[0] = '.';
            e[1] = '0';
            end += 2;
        }
        return end;
    }
};

// Fixed members: `MemberList(p, true, "a", x, "b", y)` writes "a":x,"b":y at p
// (with a comma first when `first` is false) and answers where it ended.
template <size_t N, class T, class... Rest>
char* MemberList(char* p, bool first, const char (&name)[N], T value, const Rest&... rest) {
    p = Writer::Value(Writer::Key(p, name, first), value);
    if constexpr (sizeof...(Rest) > 0)
        return MemberList(p, false, rest...);
    else
        return p;
}

void WriteOrder(Writer& w, const OrderData& o) {
    char* p = w.Room(2 + 6 * Writer::kMemberRoom);
    *p++ = '{';
    p = MemberList(p, true, "startTime", o.startTime, "state", static_cast<int>(o.state), "hasAdCount",
                   o.hasAdCount, "queueRat", o.queueRat, "isLevel", o.isLevel, "hasTime", o.hasTime);
    *p++ = '}';
    w.Done(p);
}

void WriteSkin(Writer& w, const SkinChildData& s) {
    char* p = w.Room(2 + 3 * Writer::kMemberRoom);
    *p++ = '{';
    p = MemberList(p, true, "count", s.count, "startTime", s.startTime, "hasAdCount", s.hasAdCount);
    *p++ = '}';
    w.Done(p);
}

// Same bits, not same value: -0 and 0 compare equal but are written apart.
template <class T>
bool Same(T a, T b) {
    if constexpr (std::is_floating_point_v<T>)
        return std::memcmp(&a, &b, sizeof a) == 0;
    else
        return a == b;
}
bool Same(const OrderData& a, const OrderData& b) {
    return Same(a.startTime, b.startTime) && a.state == b.state && a.hasAdCount == b.hasAdCount &&
           Same(a.queueRat, b.queueRat) && a.isLevel == b.isLevel && Same(a.hasTime, b.hasTime);
}
bool Same(const SkinChildData& a, const SkinChildData& b) {
    return Same(a.count, b.count) && Same(a.startTime, b.startTime) && a.hasAdCount == b.hasAdCount;
}
template <class V>
bool Same(const std::vector<V>& a, const std::vector<V>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!Same(a[i], b[i])) return false;
    return true;
}

// The text of the record's two maps as last written on this thread, with the
// values it was written from. Between two saves most of a heavy record stays
// as it was, and printing its numbers is most of the cost of a save, while
// comparing them is far cheaper. Order lists are kept one by one, so a change
// in one list prints only that list.
struct WriteCache {
    struct OrderList {
        int id = 0;
        std::vector<OrderData> orders;
        std::string text;  // `"id":[...]`
    };
    std::vector<OrderList> orderLists;
    engine::OrderedMap<std::string, SkinChildData> skins;
    std::string skinsText;  // `{...}`
    bool hasSkins = false;
};

thread_local WriteCache writeCache;

void WriteSkins(Writer& w, const engine::OrderedMap<std::string, SkinChildData>& skins) {
    WriteCache& cache = writeCache;
    bool same = cache.hasSkins && cache.skins.size() == skins.size();
    const auto& kept = cache.skins;
    for (auto a = skins.begin(), b = kept.begin(); same && a != skins.end(); ++a, ++b)
        same = a->first == b->first && Same(a->second, b->second);
    if (same) return w.Text(cache.skinsText);

    Writer part(2 + skins.size() * 80);
    part.Char('{');
    bool first = true;
    for (auto& [title, skin] : skins) {
        if (!first) part.Char(',');
        first = false;
        part.String(title);
        part.Char(':');
        WriteSkin(part, skin);
    }
    part.Char('}');
    cache.skinsText = part.Take();
    cache.skins = skins;
    cache.hasSkins = true;
    w.Text(cache.skinsText);
}

void WriteOrderLists(Writer& w, const engine::OrderedMap<int, std::vector<OrderData>>& lists) {
    WriteCache& cache = writeCache;
    cache.orderLists.resize(lists.size());
    w.Char('{');
    size_t i = 0;
    for (auto& [id, orders] : lists) {
        WriteCache::OrderList& kept = cache.orderLists[i];
        if (kept.text.empty() || kept.id != id || !Same(kept.orders, orders)) {
            Writer part(24 + orders.size() * 120);
            char* p = part.Room(20);
            *p++ = '"';
            p = Writer::Value(p, id);
            p = std::copy_n("\":[", 3, p);
            part.Done(p);
            for (size_t k = 0; k < orders.size(); ++k) {
                if (k) part.Char(',');
                WriteOrder(part, orders[k]);
            }
            part.Char(']');
            kept.id = id;
            kept.orders = orders;
            kept.text = part.Take();
        }
        if (i++) w.Char(',');
        w.Text(kept.text);
    }
    w.Char('}');
}

// [SECTION] reading
//
// One pass over the text: each known member is read where it stands, and
// anything else is checked and passed over. A name written twice counts with
// its last value, as the JSON library kept it: a repeated member or map entry
// starts again from its start value and its earlier fault is forgotten, and
// map entries keep the place where their name first appeared.

using Kind = JsonCursor::Kind;

template <size_t N>
int IndexOf(const std::string_view (&names)[N], std::string_view key) {
    for (size_t i = 0; i < N; ++i)
        if (key == names[i]) return static_cast<int>(i);
    return -1;
}

bool ToInt(const JsonCursor::Number& n, int& out) {
    constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    switch (n.kind) {
        case JsonCursor::Number::Integer:
            if (n.integer < lo || n.integer > hi) return false;
            out = static_cast<int>(n.integer);
            return true;
        case JsonCursor::Number::Unsigned:
            if (n.unsignedValue > static_cast<uint64_t>(hi)) return false;
            out = static_cast<int>(n.unsignedValue);
            return true;
        case JsonCursor::Number::Float:
            if (n.real != std::floor(n.real) || n.real < lo || n.real > hi) return false;
            out = static_cast<int>(n.real);
            return true;
    }
    return false;
}

double ToDouble(const JsonCursor::Number& n) {
    return n.kind == JsonCursor::Number::Integer    ? static_cast<double>(n.integer)
           : n.kind == JsonCursor::Number::Unsigned ? static_cast<double>(n.unsignedValue)
                                                    : n.real;
}

// Each Read* takes one value of any kind off the cursor and answers false only
// for text that is not JSON. A value of the wrong shape leaves the field at
// `start` and sets `fault`; null leaves it at `start` quietly, like a missing member.

bool ReadValue(JsonCursor& c, bool& field, bool start, std::string& fault) {
    field = start;
    Kind k = c.Peek();
    if (k == Kind::True || k == Kind::False) {
        field = k == Kind::True;
        return c.ReadLiteral();
    }
    if (k != Kind::Null) fault = "expected true or false";
    return c.SkipValue();
}

bool ReadValue(JsonCursor& c, int& field, int start, std::string& fault) {
    field = start;
    Kind k = c.Peek();
    if (k == Kind::Number) {
        JsonCursor::Number n;
        if (!c.ReadNumber(n)) return false;
        if (!ToInt(n, field)) fault = "expected a 32-bit integer";
        return true;
    }
    if (k != Kind::Null) fault = "expected a 32-bit integer";
    return c.SkipValue();
}

bool ReadValue(JsonCursor& c, double& field, double start, std::string& fault) {
    field = start;
    Kind k = c.Peek();
    if (k == Kind::Number) {
        JsonCursor::Number n;
        if (!c.ReadNumber(n)) return false;
        field = ToDouble(n);
        return true;
    }
    if (k != Kind::Null) fault = "expected a number";
    return c.SkipValue();
}

bool ReadValue(JsonCursor& c, float& field, float start, std::string& fault) {
    double d = start;
    if (!ReadValue(c, d, static_cast<double>(start), fault)) return false;
    field = fault.empty() ? static_cast<float>(d) : start;
    return true;
}

bool ReadValue(JsonCursor& c, std::vector<int>& field, const std::vector<int>& start, std::string& fault) {
    field = start;
    Kind k = c.Peek();
    if (k != Kind::Array) {
        if (k != Kind::Null) fault = "expected an array";
        return c.SkipValue();
    }
    std::vector<int> list;
    bool fits = true;
    c.Enter('[');
    while (c.NextElement()) {
        // An element has no start value to fall back on: null is no integer here.
        JsonCursor::Number n;
        int v = 0;
        if (c.Peek() != Kind::Number) {
            fits = false;
            if (!c.SkipValue()) return false;
            continue;
        }
        if (!c.ReadNumber(n)) return false;
        fits = fits && ToInt(n, v);
        if (fits) list.push_back(v);
    }
    if (!c.ok) return false;
    if (fits)
        field = std::move(list);
    else
        fault = "expected an array of integers";
    return true;
}

bool ReadValue(JsonCursor& c, std::vector<std::string>& field, const std::vector<std::string>& start,
               std::string& fault) {
    field = start;
    Kind k = c.Peek();
    if (k != Kind::Array) {
        if (k != Kind::Null) fault = "expected an array";
        return c.SkipValue();
    }
    std::vector<std::string> list;
    bool fits = true;
    c.Enter('[');
    while (c.NextElement()) {
        if (fits && c.Peek() == Kind::String) {
            if (!c.ReadString(list.emplace_back())) return false;
            continue;
        }
        fits = false;
        if (!c.SkipValue()) return false;
    }
    if (!c.ok) return false;
    if (fits)
        field = std::move(list);
    else
        fault = "expected an array of texts";
    return true;
}

// A skin record or an order: an object whose known members must each have
// their shape; `fits` answers whether it is one.
bool ReadRecord(JsonCursor& c, SkinChildData& s, bool& fits) {
    static constexpr std::string_view kNames[] = {"count", "startTime", "hasAdCount"};
    s = SkinChildData();
    fits = false;
    if (c.Peek() != Kind::Object) return c.SkipValue();
    std::string faults[3], key;
    c.Enter('{');
    while (c.NextMember(key)) {
        int i = IndexOf(kNames, key);
        if (i >= 0) faults[i].clear();
        bool read = i == 0   ? ReadValue(c, s.count, 0.0f, faults[0])
                    : i == 1 ? ReadValue(c, s.startTime, 0.0, faults[1])
                    : i == 2 ? ReadValue(c, s.hasAdCount, 0, faults[2])
                             : c.SkipValue();
        if (!read) return false;
    }
    fits = faults[0].empty() && faults[1].empty() && faults[2].empty();
    return c.ok;
}

bool ReadRecord(JsonCursor& c, OrderData& o, bool& fits) {
    static constexpr std::string_view kNames[] = {"startTime", "state",   "hasAdCount",
                                                  "queueRat",  "isLevel", "hasTime"};
    o = OrderData();
    fits = false;
    if (c.Peek() != Kind::Object) return c.SkipValue();
    std::string faults[6], key;
    c.Enter('{');
    while (c.NextMember(key)) {
        int i = IndexOf(kNames, key);
        if (i < 0) {
            if (!c.SkipValue()) return false;
            continue;
        }
        std::string& fault = faults[i];
        fault.clear();
        bool read = true;
        switch (i) {
            case 0:
                read = ReadValue(c, o.startTime, 0.0, fault);
                break;
            case 1: {
                int state = 0;
                read = ReadValue(c, state, 0, fault);
                if (fault.empty() && (state < 0 || state > 3)) fault = "state out of range";
                o.state = fault.empty() ? static_cast<OrderEnum>(state) : OrderEnum::red;
                break;
            }
            case 2:
                read = ReadValue(c, o.hasAdCount, 0, fault);
                break;
            case 3:
                read = ReadValue(c, o.queueRat, 0.0f, fault);
                break;
            case 4:
                read = ReadValue(c, o.isLevel, false, fault);
                break;
            case 5:
                read = ReadValue(c, o.hasTime, 0.0f, fault);
                break;
        }
        if (!read) return false;
    }
    fits = true;
    for (auto& f : faults) fits = fits && f.empty();
    return c.ok;
}

// An order list's id as strtoll reads it: leading blanks and a sign allowed, nothing after.
bool ParseId(const std::string& key, int& id) {
    try {
        size_t used = 0;
        long long v = std::stoll(key, &used);
        if (used != key.size() || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return false;
        id = static_cast<int>(v);
        return true;
    } catch (...) {
        return false;
    }
}

// Map entries in the order their names first appear, each with its last value.
template <class V>
struct Entry {
    std::string key;
    V value{};
    int fault = 0;  // which of the map's faults this entry has, 0 for none
};
template <class V>
Entry<V>& EntryFor(std::vector<Entry<V>>& entries, const std::string& key) {
    for (auto& e : entries)
        if (e.key == key) return e = Entry<V>{key};
    return entries.emplace_back(Entry<V>{key});
}

bool ReadValue(JsonCursor& c, engine::OrderedMap<std::string, SkinChildData>& field,
               const engine::OrderedMap<std::string, SkinChildData>& start, std::string& fault) {
    field = start;
    Kind k = c.Peek();
    if (k != Kind::Object) {
        if (k != Kind::Null) fault = "expected an object";
        return c.SkipValue();
    }
    std::vector<Entry<SkinChildData>> entries;
    std::string key;
    c.Enter('{');
    while (c.NextMember(key)) {
        auto& e = EntryFor(entries, key);
        bool fits;
        if (!ReadRecord(c, e.value, fits)) return false;
        e.fault = fits ? 0 : 1;
    }
    if (!c.ok) return false;
    engine::OrderedMap<std::string, SkinChildData> map;
    for (auto& e : entries) {
        if (e.fault) {
            fault = "an entry is not a skin record";
            return true;
        }
        map[e.key] = e.value;
    }
    field = std::move(map);
    return true;
}

bool ReadValue(JsonCursor& c, engine::OrderedMap<int, std::vector<OrderData>>& field,
               const engine::OrderedMap<int, std::vector<OrderData>>& start, std::string& fault) {
    field = start;
    Kind k = c.Peek();
    if (k != Kind::Object) {
        if (k != Kind::Null) fault = "expected an object";
        return c.SkipValue();
    }
    enum { kNotArray = 1, kNotOrder = 2 };
    std::vector<Entry<std::vector<OrderData>>> entries;
    std::string key;
    c.Enter('{');
    while (c.NextMember(key)) {
        auto& e = EntryFor(entries, key);
        if (c.Peek() != Kind::Array) {
            e.fault = kNotArray;
            if (!c.SkipValue()) return false;
            continue;
        }
        c.Enter('[');
        while (c.NextElement()) {
            OrderData order;
            bool fits;
            if (!ReadRecord(c, order, fits)) return false;
            if (!fits) e.fault = kNotOrder;
            if (!e.fault) e.value.push_back(order);
        }
        if (!c.ok) return false;
    }
    if (!c.ok) return false;
    engine::OrderedMap<int, std::vector<OrderData>> map;
    for (auto& e : entries) {
        int id = 0;
        if (!ParseId(e.key, id)) {
            fault = "an entry key is not a 32-bit integer";
            return true;
        }
        if (e.fault) {
            fault = e.fault == kNotArray ? "an entry is not an array of orders"
                                         : "an entry holds something that is not an order";
            return true;
        }
        map[id] = std::move(e.value);
    }
    field = std::move(map);
    return true;
}

// The record's members in declaration order, the order their faults are listed in.
constexpr std::string_view kFields[] = {"SoundEnabled",
                                        "MusicEnabled",
                                        "TapEnabled",
                                        "level",
                                        "isNextStr",
                                        "hasGuide",
                                        "money",
                                        "hasAgree",
                                        "arrSelectSkinId",
                                        "jinBi",
                                        "zuanShi",
                                        "diamondMoreFreeCount",
                                        "giftCount",
                                        "isFistLevelDiamond",
                                        "diamondBaoLiuCount",
                                        "dicSkinCount",
                                        "dicGameOrderData",
                                        "tiXianLevel",
                                        "WZIsOpen",
                                        "isMultiLanguage",
                                        "hasSendEvent",
                                        "allZuanShi",
                                        "hasFiveStar"};
constexpr int kFieldCount = sizeof kFields / sizeof kFields[0];

// Reads member `i` of kFields into `d`, from the start values in `start`.
bool ReadField(JsonCursor& c, int i, GameData& d, const GameData& start, std::string& fault) {
    switch (i) {
        case 0:
            return ReadValue(c, d.SoundEnabled, start.SoundEnabled, fault);
        case 1:
            return ReadValue(c, d.MusicEnabled, start.MusicEnabled, fault);
        case 2:
            return ReadValue(c, d.TapEnabled, start.TapEnabled, fault);
        case 3:
            return ReadValue(c, d.level, start.level, fault);
        case 4:
            return ReadValue(c, d.isNextStr, start.isNextStr, fault);
        case 5:
            return ReadValue(c, d.hasGuide, start.hasGuide, fault);
        case 6:
            return ReadValue(c, d.money, start.money, fault);
        case 7:
            return ReadValue(c, d.hasAgree, start.hasAgree, fault);
        case 8:
            return ReadValue(c, d.arrSelectSkinId, start.arrSelectSkinId, fault);
        case 9:
            return ReadValue(c, d.jinBi, start.jinBi, fault);
        case 10:
            return ReadValue(c, d.zuanShi, start.zuanShi, fault);
        case 11:
            return ReadValue(c, d.diamondMoreFreeCount, start.diamondMoreFreeCount, fault);
        case 12:
            return ReadValue(c, d.giftCount, start.giftCount, fault);
        case 13:
            return ReadValue(c, d.isFistLevelDiamond, start.isFistLevelDiamond, fault);
        case 14:
            return ReadValue(c, d.diamondBaoLiuCount, start.diamondBaoLiuCount, fault);
        case 15:
            return ReadValue(c, d.dicSkinCount, start.dicSkinCount, fault);
        case 16:
            return ReadValue(c, d.dicGameOrderData, start.dicGameOrderData, fault);
        case 17:
            return ReadValue(c, d.tiXianLevel, start.tiXianLevel, fault);
        case 18:
            return ReadValue(c, d.WZIsOpen, start.WZIsOpen, fault);
        case 19:
            return ReadValue(c, d.isMultiLanguage, start.isMultiLanguage, fault);
        case 20:
            return ReadValue(c, d.hasSendEvent, start.hasSendEvent, fault);
        case 21:
            return ReadValue(c, d.allZuanShi, start.allZuanShi, fault);
        case 22:
            return ReadValue(c, d.hasFiveStar, start.hasFiveStar, fault);
    }
    return c.SkipValue();
}

}  // namespace

std::string GameDataDocument::Write(const GameData& d) {
    // Sized from the last document on this thread, so a heavy record is written without regrowing.
    thread_local size_t lastSize = 0;
    Writer w(lastSize + 1024);
    char* p = w.Room(1 + 15 * Writer::kMemberRoom);
    *p++ = '{';
    p = MemberList(p, true, "SoundEnabled", d.SoundEnabled, "MusicEnabled", d.MusicEnabled, "TapEnabled",
                   d.TapEnabled, "level", d.level, "isNextStr", d.isNextStr, "hasGuide", d.hasGuide, "money",
                   d.money, "hasAgree", d.hasAgree);
    p = std::copy_n(",\"arrSelectSkinId\":[", 20, p);
    w.Done(p);
    for (size_t i = 0; i < d.arrSelectSkinId.size(); ++i) {
        p = w.Room(12);
        if (i) *p++ = ',';
        w.Done(Writer::Value(p, d.arrSelectSkinId[i]));
    }
    p = w.Room(1 + 7 * Writer::kMemberRoom);
    *p++ = ']';
    p = MemberList(p, false, "jinBi", d.jinBi, "zuanShi", d.zuanShi, "diamondMoreFreeCount",
                   d.diamondMoreFreeCount, "giftCount", d.giftCount, "isFistLevelDiamond",
                   d.isFistLevelDiamond, "diamondBaoLiuCount", d.diamondBaoLiuCount);
    p = std::copy_n(",\"dicSkinCount\":", 16, p);
    w.Done(p);
    WriteSkins(w, d.dicSkinCount);
    p = w.Room(20);
    w.Done(std::copy_n(",\"dicGameOrderData\":", 20, p));
    WriteOrderLists(w, d.dicGameOrderData);
    p = w.Room(4 * Writer::kMemberRoom);
    p = MemberList(p, false, "tiXianLevel", d.tiXianLevel, "WZIsOpen", d.WZIsOpen, "isMultiLanguage",
                   d.isMultiLanguage);
    w.Done(std::copy_n(",\"hasSendEvent\":[", 17, p));
    for (size_t i = 0; i < d.hasSendEvent.size(); ++i) {
        if (i) w.Char(',');
        w.String(d.hasSendEvent[i]);
    }
    p = w.Room(2 + 3 * Writer::kMemberRoom);
    *p++ = ']';
    p = MemberList(p, false, "allZuanShi", d.allZuanShi, "hasFiveStar", d.hasFiveStar);
    *p++ = '}';
    w.Done(p);
    lastSize = w.Size();
    return w.Take();
}

GameDataDocument::ReadResult GameDataDocument::Read(const std::string& text, GameData& d) {
    ReadResult result;
    d = GameData();
    const GameData start;
    GameData read;
    std::string faults[kFieldCount];
    JsonCursor c(text);
    c.SkipByteOrderMark();
    if (c.Peek() != Kind::Object) {
        bool json = c.SkipValue() && c.AtEnd();
        result.error = json ? "not a JSON object" : "not valid JSON";
        return result;
    }
    std::string key;
    c.Enter('{');
    while (c.NextMember(key)) {
        int i = IndexOf(kFields, key);
        if (i >= 0) faults[i].clear();
        if (!(i >= 0 ? ReadField(c, i, read, start, faults[i]) : c.SkipValue())) break;
    }
    // A fault anywhere in the text refuses it whole, read members and all.
    if (!c.ok || !c.AtEnd()) {
        result.error = "not valid JSON";
        return result;
    }
    result.valid = true;
    d = std::move(read);
    for (int i = 0; i < kFieldCount; ++i)
        if (!faults[i].empty()) result.skipped.push_back(std::string(kFields[i]) + ": " + faults[i]);
    return result;
}
