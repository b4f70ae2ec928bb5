#include "engine/prefs/JsonText.h"

#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
// How many bytes of a Below/Equal mask are marked (no popcount instruction
// needed: the marks, moved to each byte's low bit, add up in the top byte).
inline size_t Marked(uint64_t mask) {
    return static_cast<size_t>(((mask >> 7) * kOnes) >> 56);
}
inline uint64_t Load(const unsigned char* p) {
    uint64_t block;
    std::memcpy(&block, p, 8);
    return block;
}

// Writes byte c as it stands inside a JSON string; answers the end. Two bytes
// are always stored (the second is overwritten next unless it is an escape
// letter), so the common case takes no branch.
inline char* Escape(char* d, unsigned char c) {
    unsigned e = kEscape.extra[c];
    if (e > 1) {
        static const char* kHex = "0123456789abcdef";
        std::memcpy(d, "\\u00", 4);
        d[4] = kHex[c >> 4];
        d[5] = kHex[c & 15];
        return d + 6;
    }
    d[0] = kEscape.first[c];
    d[1] = kEscape.second[c];
    return d + 1 + e;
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

int Utf8SequenceLength(const char* p, const char* end) {
    if (p == end) return 0;
    if (static_cast<unsigned char>(*p) < 0x80) return 1;
    return SequenceLength(reinterpret_cast<const unsigned char*>(p),
                          reinterpret_cast<const unsigned char*>(end));
}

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
                    extra += Marked(Equal(block, '"') | Equal(block, '\\'));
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
    // One spare byte: Escape stores two bytes for every byte it copies.
    out.resize(at + text.size() + extra + 3);
    char* d = out.data() + at;
    *d++ = '"';
    if (extra == 0) {
        std::memcpy(d, text.data(), text.size());
        d += text.size();
    } else {
        const auto* p = begin;
#ifdef __SSE2__
        // Sixteen bytes at a time: copy them all, then keep those before the
        // first that needs escaping and escape that one. Every input byte makes
        // at least one output byte, so the copy never runs past the space.
        const __m128i quote = _mm_set1_epi8('"'), backslash = _mm_set1_epi8('\\'),
                      control = _mm_set1_epi8(0x1F);
        while (end - p >= 16) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            __m128i special =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
                             _mm_cmpeq_epi8(_mm_max_epu8(v, control), control));
            auto mask = static_cast<unsigned>(_mm_movemask_epi8(special));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), v);
            if (mask == 0) {
                p += 16;
                d += 16;
                continue;
            }
            int skip = __builtin_ctz(mask);
            p += skip;
            d = Escape(d + skip, *p++);
        }
#endif
        while (p < end) d = Escape(d, *p++);
    }
    *d++ = '"';
    out.resize(static_cast<size_t>(d - out.data()));
    return true;
}

}  // namespace engine
