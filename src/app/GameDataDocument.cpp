#include "app/GameDataDocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/DateTime.h"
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
// The JSON library's SAX parser walks the text and a handler puts each value
// where it belongs as it goes by, so no JSON tree is built for a record of
// tens of kilobytes. What is JSON is the library's call alone: the text is
// accepted exactly when its own parser accepts it.
//
// A value of the wrong shape costs only itself. A member keeps its start
// value, and an element of a list, a skin or an order is left out, while
// everything around it is read; each one is named in `skipped` (the caller
// keeps the text aside). A name written twice counts with its last value, as
// the library's objects keep it: a repeated member or map entry starts again
// from its start value and its earlier faults are forgotten, and map entries
// keep the place where their name first appeared.

using json = nlohmann::json;

// One value as the parser reported it; Container stands for an object or an
// array that arrived where a plain value was wanted.
struct Scalar {
    enum Kind { Null, Bool, Integer, Unsigned, Float, String, Container } kind = Null;
    bool boolean = false;
    int64_t integer = 0;
    uint64_t unsignedValue = 0;
    double real = 0;
};

bool ToInt(const Scalar& v, int& out) {
    constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    switch (v.kind) {
        case Scalar::Integer:
            if (v.integer < lo || v.integer > hi) return false;
            out = static_cast<int>(v.integer);
            return true;
        case Scalar::Unsigned:
            if (v.unsignedValue > static_cast<uint64_t>(hi)) return false;
            out = static_cast<int>(v.unsignedValue);
            return true;
        case Scalar::Float:
            if (v.real != std::floor(v.real) || v.real < lo || v.real > hi) return false;
            out = static_cast<int>(v.real);
            return true;
        default:
            return false;
    }
}

bool ToDouble(const Scalar& v, double& out) {
    switch (v.kind) {
        case Scalar::Integer:
            return out = static_cast<double>(v.integer), true;
        case Scalar::Unsigned:
            return out = static_cast<double>(v.unsignedValue), true;
        case Scalar::Float:
            return out = v.real, true;
        default:
            return false;
    }
}

// Each Assign sets `field` from one value, or leaves it at `start` and sets
// `fault`; null leaves it at `start` quietly, like a missing member.
void Assign(const Scalar& v, bool& field, bool start, std::string& fault) {
    field = start;
    if (v.kind == Scalar::Bool)
        field = v.boolean;
    else if (v.kind != Scalar::Null)
        fault = "expected true or false";
}
void Assign(const Scalar& v, int& field, int start, std::string& fault) {
    field = start;
    if (v.kind != Scalar::Null && !ToInt(v, field)) {
        field = start;
        fault = "expected a 32-bit integer";
    }
}
void Assign(const Scalar& v, double& field, double start, std::string& fault) {
    field = start;
    if (v.kind != Scalar::Null && !ToDouble(v, field)) fault = "expected a number";
}
void Assign(const Scalar& v, float& field, float start, std::string& fault) {
    double d = start;
    Assign(v, d, static_cast<double>(start), fault);
    field = fault.empty() ? static_cast<float>(d) : start;
}
void Assign(const Scalar& v, OrderEnum& field, OrderEnum start, std::string& fault) {
    int state = static_cast<int>(start);
    Assign(v, state, state, fault);
    if (fault.empty() && (state < 0 || state > 3)) fault = std::to_string(state) + " is not an order state";
    field = fault.empty() ? static_cast<OrderEnum>(state) : start;
}

// A map key as log lines show it: quoted, and cut short (at a character's
// start) so that a damaged key of megabytes makes no line of megabytes.
std::string Quoted(const std::string& key) {
    constexpr size_t kMax = 48;
    if (key.size() <= kMax) return "\"" + key + "\"";
    size_t n = kMax;
    while (n > 0 && (static_cast<unsigned char>(key[n]) & 0xC0) == 0x80) --n;
    return "\"" + key.substr(0, n) + "...\"";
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

template <size_t N>
int IndexOf(const std::string_view (&names)[N], std::string_view key) {
    for (size_t i = 0; i < N; ++i)
        if (key == names[i]) return static_cast<int>(i);
    return -1;
}

// Map entries in the order their names first appear, each with its last value.
template <class V>
struct Entry {
    std::string key;
    V value{};
    std::string dropped;              // why the whole entry is left out, empty when it is kept
    std::vector<std::string> faults;  // what was left out of it
};
template <class V>
class Entries {
public:
    Entry<V>& For(std::string key) {
        auto [it, fresh] = index.try_emplace(key, list.size());
        if (fresh) return list.emplace_back(Entry<V>{std::move(key), V{}, {}, {}});
        Entry<V>& e = list[it->second];
        e = Entry<V>{std::move(e.key), V{}, {}, {}};
        return e;
    }
    void Clear() {
        list.clear();
        index.clear();
    }
    std::vector<Entry<V>> list;

private:
    std::unordered_map<std::string, size_t> index;
};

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
enum : int { kSkinIds = 8, kSkins = 15, kOrderLists = 16, kEvents = 20 };

constexpr std::string_view kSkinMembers[] = {"count", "startTime", "hasAdCount"};
constexpr std::string_view kOrderMembers[] = {"startTime", "state",   "hasAdCount",
                                              "queueRat",  "isLevel", "hasTime"};

// The SAX handler (the library's json_sax interface). It answers false only
// for a parse error, which ends the parse.
class RecordHandler {
public:
    explicit RecordHandler(GameData& record) : d(record) {}

    bool null() { return Value(Scalar{}); }
    bool boolean(bool b) {
        Scalar v{Scalar::Bool};
        v.boolean = b;
        return Value(v);
    }
    bool number_integer(json::number_integer_t i) {
        Scalar v{Scalar::Integer};
        v.integer = i;
        return Value(v);
    }
    bool number_unsigned(json::number_unsigned_t u) {
        Scalar v{Scalar::Unsigned};
        v.unsignedValue = u;
        return Value(v);
    }
    bool number_float(json::number_float_t f, const json::string_t&) {
        Scalar v{Scalar::Float};
        v.real = f;
        return Value(v);
    }
    bool string(json::string_t& s) {
        // The lexer clears its buffer before the next token, so the text can be taken.
        text = std::move(s);
        return Value(Scalar{Scalar::String});
    }
    bool binary(json::binary_t&) { return Value(Scalar{Scalar::Container}); }  // not in JSON text
    bool start_object(std::size_t) { return Open(true); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(json::string_t& k);
    bool parse_error(std::size_t, const std::string&, const json::exception&) { return false; }

    // After a successful parse: whether the text was an object; then the maps
    // and the faults in declaration order.
    bool Finish(std::vector<std::string>& skipped);

private:
    enum class At { Top, SkinIds, Events, Skins, Skin, OrderLists, Orders, Order };

    GameData& d;
    const GameData start;
    std::vector<At> open;  // the containers being read, innermost last
    long passOver = 0;     // above 0: inside a container that is passed over, this deep
    bool began = false, object = false;
    int field = -1;      // the top-level member being read
    int member = -1;     // the member of the skin or order being read
    size_t element = 0;  // index in the list being read, as written
    std::string text;    // the last string value
    std::vector<std::string> faults[kFieldCount];
    Entries<SkinChildData> skins;
    Entries<std::vector<OrderData>> orderLists;
    Entry<SkinChildData>* skin = nullptr;
    Entry<std::vector<OrderData>>* orderList = nullptr;
    OrderData order;
    std::string memberFaults[6];

    bool Open(bool isObject);
    bool Close();
    bool Value(const Scalar& v);
    void SetField(const Scalar& v);
    std::string ListName() const { return std::string(kFields[field]) + "[" + std::to_string(element) + "]"; }
};

bool RecordHandler::Open(bool isObject) {
    if (passOver > 0) {
        ++passOver;
        return true;
    }
    if (open.empty()) {
        // The document itself; only an object is a record.
        if (!began && isObject) {
            object = true;
            open.push_back(At::Top);
        } else {
            passOver = 1;
        }
        began = true;
        return true;
    }
    At inner = open.back();
    bool taken = false;
    if (inner == At::Top && !isObject && (field == kSkinIds || field == kEvents)) {
        open.push_back(field == kSkinIds ? At::SkinIds : At::Events);
        element = 0;
        taken = true;
    } else if (inner == At::Top && isObject && (field == kSkins || field == kOrderLists)) {
        open.push_back(field == kSkins ? At::Skins : At::OrderLists);
        taken = true;
    } else if (inner == At::Skins && isObject) {
        open.push_back(At::Skin);
        member = -1;
        for (auto& f : memberFaults) f.clear();
        taken = true;
    } else if (inner == At::OrderLists && !isObject) {
        open.push_back(At::Orders);
        element = 0;
        if (orderList) orderList->dropped.clear();
        taken = true;
    } else if (inner == At::Orders && isObject) {
        open.push_back(At::Order);
        order = OrderData();
        member = -1;
        for (auto& f : memberFaults) f.clear();
        taken = true;
    }
    if (taken) return true;
    // Not what belongs here: the place takes it as a value of the wrong
    // shape, and the container's insides are passed over.
    Value(Scalar{Scalar::Container});
    passOver = 1;
    return true;
}

bool RecordHandler::Close() {
    if (passOver > 0) {
        --passOver;
        return true;
    }
    At closed = open.back();
    open.pop_back();
    if (closed == At::Skin && skin) {
        for (int i = 0; i < 3; ++i)
            if (!memberFaults[i].empty())
                skin->faults.push_back(std::string(kSkinMembers[i]) + ": " + memberFaults[i]);
        skin->dropped = skin->faults.empty() ? "" : "left out";
    } else if (closed == At::Order && orderList) {
        std::string why;
        for (int i = 0; i < 6; ++i)
            if (!memberFaults[i].empty()) {
                if (!why.empty()) why += "; ";
                why += std::string(kOrderMembers[i]) + ": " + memberFaults[i];
            }
        if (why.empty())
            orderList->value.push_back(order);
        else
            orderList->faults.push_back("[" + std::to_string(element) + "]: " + why);
        ++element;
    } else if (closed == At::Orders) {
        element = 0;
    }
    return true;
}

bool RecordHandler::key(json::string_t& k) {
    if (passOver > 0) return true;
    switch (open.back()) {
        case At::Top:
            field = IndexOf(kFields, k);
            if (field < 0) break;
            // A repeated member starts again from its start value.
            faults[field].clear();
            SetField(Scalar{});
            if (field == kSkins) skins.Clear();
            if (field == kOrderLists) orderLists.Clear();
            break;
        case At::Skins:
            skin = &skins.For(std::move(k));
            skin->dropped = "not a skin record";  // until a record closes it
            break;
        case At::Skin:
            member = IndexOf(kSkinMembers, k);
            if (member >= 0) {
                memberFaults[member].clear();
                Value(Scalar{});
            }
            break;
        case At::OrderLists:
            orderList = &orderLists.For(std::move(k));
            orderList->dropped = "not an array of orders";  // until an array takes its place
            break;
        case At::Order:
            member = IndexOf(kOrderMembers, k);
            if (member >= 0) {
                memberFaults[member].clear();
                Value(Scalar{});
            }
            break;
        default:
            break;
    }
    return true;
}

bool RecordHandler::Value(const Scalar& v) {
    if (passOver > 0) return true;
    if (open.empty()) {
        began = true;  // a document that is one plain value
        return true;
    }
    switch (open.back()) {
        case At::Top:
            SetField(v);
            break;
        case At::SkinIds: {
            int id = 0;
            if (ToInt(v, id))
                d.arrSelectSkinId.push_back(id);
            else
                faults[field].push_back(ListName() + ": expected a 32-bit integer");
            ++element;
            break;
        }
        case At::Events:
            if (v.kind == Scalar::String)
                d.hasSendEvent.push_back(std::move(text));
            else
                faults[field].push_back(ListName() + ": expected a text");
            ++element;
            break;
        case At::Skins:
            if (skin) skin->dropped = "not a skin record";
            break;
        case At::Skin:
            if (!skin || member < 0) break;
            if (member == 0) Assign(v, skin->value.count, 0.0f, memberFaults[0]);
            if (member == 1) Assign(v, skin->value.startTime, 0.0, memberFaults[1]);
            if (member == 2) Assign(v, skin->value.hasAdCount, 0, memberFaults[2]);
            break;
        case At::OrderLists:
            if (orderList) orderList->dropped = "not an array of orders";
            break;
        case At::Orders:
            if (orderList) orderList->faults.push_back("[" + std::to_string(element) + "]: not an order");
            ++element;
            break;
        case At::Order:
            switch (member) {
                case 0:
                    Assign(v, order.startTime, 0.0, memberFaults[0]);
                    break;
                case 1:
                    Assign(v, order.state, OrderEnum::red, memberFaults[1]);
                    break;
                case 2:
                    Assign(v, order.hasAdCount, 0, memberFaults[2]);
                    break;
                case 3:
                    Assign(v, order.queueRat, 0.0f, memberFaults[3]);
                    break;
                case 4:
                    Assign(v, order.isLevel, false, memberFaults[4]);
                    break;
                case 5:
                    Assign(v, order.hasTime, 0.0f, memberFaults[5]);
                    break;
            }
            break;
    }
    return true;
}

// A plain value (or the wrong container) for top-level member `field`.
void RecordHandler::SetField(const Scalar& v) {
    std::string fault;
    switch (field) {
        case 0:
            Assign(v, d.SoundEnabled, start.SoundEnabled, fault);
            break;
        case 1:
            Assign(v, d.MusicEnabled, start.MusicEnabled, fault);
            break;
        case 2:
            Assign(v, d.TapEnabled, start.TapEnabled, fault);
            break;
        case 3:
            Assign(v, d.level, start.level, fault);
            if (d.level < 0 || d.level > GameData::kMaxLevel) {
                const int clamped = std::clamp(d.level, 0, GameData::kMaxLevel);
                fault = std::to_string(d.level) + " is outside 0 .. " + std::to_string(GameData::kMaxLevel) +
                        "; read as " + std::to_string(clamped);
                d.level = clamped;
            }
            break;
        case 4:
            Assign(v, d.isNextStr, start.isNextStr, fault);
            if (!(d.isNextStr >= engine::DateTime::kMinOADate &&
                  d.isNextStr <= engine::DateTime::kMaxOADate)) {
                // No date: the next launch counts as a new day and stamps a real one.
                fault = "not a date (years 100 to 9999)";
                d.isNextStr = start.isNextStr;
            }
            break;
        case 5:
            Assign(v, d.hasGuide, start.hasGuide, fault);
            break;
        case 6:
            Assign(v, d.money, start.money, fault);
            break;
        case 7:
            Assign(v, d.hasAgree, start.hasAgree, fault);
            break;
        case kSkinIds:
            d.arrSelectSkinId = start.arrSelectSkinId;
            if (v.kind != Scalar::Null) fault = "expected an array";
            break;
        case 9:
            Assign(v, d.jinBi, start.jinBi, fault);
            break;
        case 10:
            Assign(v, d.zuanShi, start.zuanShi, fault);
            break;
        case 11:
            Assign(v, d.diamondMoreFreeCount, start.diamondMoreFreeCount, fault);
            break;
        case 12:
            Assign(v, d.giftCount, start.giftCount, fault);
            break;
        case 13:
            Assign(v, d.isFistLevelDiamond, start.isFistLevelDiamond, fault);
            break;
        case 14:
            Assign(v, d.diamondBaoLiuCount, start.diamondBaoLiuCount, fault);
            break;
        case kSkins:
        case kOrderLists:
            if (v.kind != Scalar::Null) fault = "expected an object";
            break;
        case 17:
            Assign(v, d.tiXianLevel, start.tiXianLevel, fault);
            break;
        case 18:
            Assign(v, d.WZIsOpen, start.WZIsOpen, fault);
            break;
        case 19:
            Assign(v, d.isMultiLanguage, start.isMultiLanguage, fault);
            break;
        case kEvents:
            d.hasSendEvent = start.hasSendEvent;
            if (v.kind != Scalar::Null) fault = "expected an array";
            break;
        case 21:
            Assign(v, d.allZuanShi, start.allZuanShi, fault);
            break;
        case 22:
            Assign(v, d.hasFiveStar, start.hasFiveStar, fault);
            break;
        default:
            return;
    }
    if (!fault.empty()) faults[field].push_back(std::string(kFields[field]) + ": " + fault);
}

bool RecordHandler::Finish(std::vector<std::string>& skipped) {
    if (!object) return false;
    d.dicSkinCount.clear();
    for (auto& e : skins.list) {
        const std::string name = "dicSkinCount[" + Quoted(e.key) + "]";
        if (e.dropped.empty()) {
            d.dicSkinCount[e.key] = e.value;
        } else if (e.faults.empty()) {
            faults[kSkins].push_back(name + ": " + e.dropped);
        }
        for (auto& f : e.faults) faults[kSkins].push_back(name + ": " + f);
    }
    d.dicGameOrderData.clear();
    for (auto& e : orderLists.list) {
        const std::string name = "dicGameOrderData[" + Quoted(e.key) + "]";
        int id = 0;
        if (!ParseId(e.key, id)) {
            faults[kOrderLists].push_back(name + ": the key is not a 32-bit integer");
            continue;
        }
        if (!e.dropped.empty()) {
            faults[kOrderLists].push_back(name + ": " + e.dropped);
            continue;
        }
        d.dicGameOrderData[id] = std::move(e.value);
        for (auto& f : e.faults) faults[kOrderLists].push_back(name + f);
    }
    for (auto& list : faults)
        for (auto& f : list) skipped.push_back(std::move(f));
    return true;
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
    GameData read;
    RecordHandler handler(read);
    bool parsed = false;
    try {
        parsed = json::sax_parse(text, &handler);
    } catch (const json::exception&) {
        parsed = false;
    }
    // A fault anywhere in the text refuses it whole, read members and all.
    if (!parsed) {
        result.error = "not valid JSON";
        return result;
    }
    if (!handler.Finish(result.skipped)) {
        result.error = "not a JSON object";
        result.skipped.clear();
        return result;
    }
    result.valid = true;
    d = std::move(read);
    return result;
}
