#include "engine/prefs/JsonText.h"

#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Per byte: the extra bytes it needs inside a JSON string (1 for the two-byte
// escapes \" \\ \n ..., 5 for \u00xx, 0 when copied as it is), and the two
// bytes written for it when it is not a \u00xx: itself, or a backslash and the
// escape letter. Tables instead of branches: in the record's text every few
// bytes is a quote, which no branch predictor guesses.
struct EscapeTables {
    unsigned char extra[256]{};
    char first[256]{};
    char second[256]{};
};

constexpr EscapeTables kEscape = [] {
    EscapeTables t;
    for (int c = 0; c < 256; ++c) t.first[c] = static_cast<char>(c);
    for (int c = 0; c < 0x20; ++c) t.extra[c] = 5;
    const char named[][2] = {{'"', '"'},  {'\\', '\\'}, {'\b', 'b'}, {'\f', 'f'},
                             {'\n', 'n'}, {'\r', 'r'},  {'\t', 't'}};
    for (auto& [c, letter] : named) {
        auto i = static_cast<unsigned char>(c);
        t.extra[i] = 1;
        t.first[i] = '\\';
        t.second[i] = letter;
    }
    return t;
}();

// Eight bytes at a time: for a block of ASCII bytes, the high bit of each
// byte that is below 0x20 or equal to c (no borrow crosses bytes, so exact).
constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHigh = 0x8080808080808080ull;
inline uint64_t Below(uint64_t block, unsigned char c) {
    return ~((block | kHigh) - kOnes * c) & kHigh;
}
inline uint64_t Equal(uint64_t block, unsigned char c) {
    uint64_t x = block ^ (kOnes * c);
    return ~((x | kHigh) - kOnes) & kHigh;
}
inline uint64_t Load(const unsigned char* p) {
    uint64_t block;
    std::memcpy(&block, p, 8);
    return block;
}

// Length of the well-formed UTF-8 sequence starting at p (lead byte >= 0x80), or 0.
inline int SequenceLength(const unsigned char* p, const unsigned char* end) {
    unsigned char c = *p;
    int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (len == 0 || c > 0xF4 || end - p < len) return 0;
    for (int i = 1; i < len; ++i)
        if ((p[i] & 0xC0) != 0x80) return 0;
    if (len == 3 && ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] > 0x9F))) return 0;
    if (len == 4 && ((c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] > 0x8F))) return 0;
    return len;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        int len = SequenceLength(p, end);
        if (len == 0) return false;
        p += len;
    }
    return true;
}

bool AppendJsonString(std::string& out, std::string_view text) {
    // One pass checks the UTF-8 and counts the escapes, so the second can write
    // into space sized exactly, without growing the string byte by byte.
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = begin + text.size();
    size_t extra = 0;
    for (const auto* p = begin; p < end;) {
        if (end - p >= 8) {
            uint64_t block = Load(p);
            if ((block & kHigh) == 0) {
                if (Below(block, 0x20) == 0)
                    extra +=
                        static_cast<size_t>(__builtin_popcountll(Equal(block, '"') | Equal(block, '\\')));
                else
                    for (int i = 0; i < 8; ++i) extra += kEscape.extra[p[i]];
                p += 8;
                continue;
            }
        }
        if (*p < 0x80) {
            extra += kEscape.extra[*p++];
            continue;
        }
        int len = SequenceLength(p, end);
        if (len == 0) {
            using json = nlohmann::json;
            out += json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace);
            return false;
        }
        p += len;
    }
    size_t at = out.size();
    // One spare byte: the loop below writes two bytes for every byte it copies.
    out.resize(at + text.size() + extra + 3);
    char* d = out.data() + at;
    *d++ = '"';
    if (extra == 0) {
        std::memcpy(d, text.data(), text.size());
        d += text.size();
    } else {
        static const char* kHex = "0123456789abcdef";
        for (const auto* p = begin; p < end; ++p) {
            unsigned char c = *p;
            unsigned e = kEscape.extra[c];
            if (e > 1) {
                std::memcpy(d, "\\u00", 4);
                d[4] = kHex[c >> 4];
                d[5] = kHex[c & 15];
                d += 6;
                continue;
            }
            d[0] = kEscape.first[c];
            d[1] = kEscape.second[c];
            d += 1 + e;
        }
    }
    *d++ = '"';
    out.resize(static_cast<size_t>(d - out.data()));
    return true;
}

}  // namespace engine
