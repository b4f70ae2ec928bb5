/*
 * Reads JSON by moving one pointer through text it does not own, checking the grammar as it goes.
 * Peek tells a caller which read function fits; containers are walked with Enter and then
 * NextElement or NextMember, which share CloseOrComma. The Scan functions do the real work for
 * both reading and skipping: a null output means check only. Every refusal goes through Fail,
 * which clears `ok`, and the container walk stops once that has happened.
 */
#include "app/JsonCursor.h"

#include <charconv>
#include <cstring>
#include <system_error>

#include "engine/prefs/JsonText.h"

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The caller must make sure four bytes are there. Either letter case is taken, so "00e9" and
// "00E9" both give 233; -1 marks a character that is not a hex digit and cannot clash with a
// result, which lies in 0 to 0xFFFF.
int Hex4(const char* p) {
    int v = 0;
    for (int i = 0; i < 4; ++i) {
        char c = p[i];
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

// Each following byte carries six bits, the lead byte the rest. 0xE9 becomes C3 A9 and 0x20AC
// becomes E2 82 AC. ScanString has already joined surrogates, so none arrives here.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// For a number token a double cannot hold: whether it is too large (else it
// is too small, and reads as zero, as strtod has it). The digits before the
// first significant one and the exponent give its decimal magnitude.
bool TooLarge(const char* b, const char* e) {
    if (*b == '-') ++b;
    long long magnitude = 0;
    bool seen = false;
    const char* q = b;
    for (; q < e && IsDigit(*q); ++q) {
        if (*q != '0') seen = true;
        if (seen) ++magnitude;
    }
    if (q < e && *q == '.') {
        for (++q; q < e && IsDigit(*q); ++q) {
            // Once a significant digit is seen, further decimals do not change the magnitude;
            // before that, each zero lowers it by one. For 0.001e-400 the two zeros give -2, the
            // exponent makes it -402, and the number counts as too small. For 1e400 the sum is 1 +
            // 400, which is too large.
            if (seen) continue;
            if (*q != '0')
                seen = true;
            else
                --magnitude;
        }
    }
    if (q < e && (*q == 'e' || *q == 'E')) {
        ++q;
        bool negative = q < e && *q == '-';
        if (q < e && (*q == '+' || *q == '-')) ++q;
        long long exponent = 0;
        // The cap keeps an exponent of any length from overflowing the sum.
        for (; q < e; ++q) exponent = std::min(exponent * 10 + (*q - '0'), 1000000000LL);
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude > 0;
}

}  // namespace

// Only pointers are kept, so the text must outlive the cursor.
JsonCursor::JsonCursor(std::string_view text) : p(text.data()), end(text.data() + text.size()) {}

void JsonCursor::SkipSpace() {
    while (p < end && IsSpace(*p)) ++p;
}

// Has to come before any other read: the mark is not white space to SkipSpace, and Peek would
// answer Bad for its first byte.
void JsonCursor::SkipByteOrderMark() {
    if (end - p >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) p += 3;
}

bool JsonCursor::AtEnd() {
    SkipSpace();
    // The library ends its input at a NUL byte outside a string, and so
    // ignores whatever follows one after the document.
    return p == end || *p == '\0';
}

// Moves past white space only and judges by one character, so True means just a 't'; the read that
// follows checks the rest.
JsonCursor::Kind JsonCursor::Peek() {
    SkipSpace();
    if (p == end) return Kind::End;
    switch (*p) {
        case '{':
            return Kind::Object;
        case '[':
            return Kind::Array;
        case '"':
            return Kind::String;
        case 't':
            return Kind::True;
        case 'f':
            return Kind::False;
        case 'n':
            return Kind::Null;
        default:
            return *p == '-' || IsDigit(*p) ? Kind::Number : Kind::Bad;
    }
}

// Does not say which word it passed; a caller that needs to know asks Peek first. What follows the
// word is left to the next step, so "truex" fails only there.
bool JsonCursor::ReadLiteral() {
    SkipSpace();
    for (const char* word : {"true", "false", "null"}) {
        size_t n = std::strlen(word);
        if (static_cast<size_t>(end - p) >= n && std::memcmp(p, word, n) == 0) {
            p += n;
            return true;
        }
    }
    return Fail();
}

// Only the field that `kind` names is set by the read; the other two keep what they held before.
bool JsonCursor::ReadNumber(Number& out) {
    SkipSpace();
    return ScanNumber(&out);
}

bool JsonCursor::ReadString(std::string& out) {
    SkipSpace();
    out.clear();
    return ScanString(&out);
}

bool JsonCursor::ScanNumber(Number* out) {
    const char* b = p;
    const char* q = p;
    if (q < end && *q == '-') ++q;
    if (q == end || !IsDigit(*q)) return Fail();
    // A leading zero ends the whole part. "012" is therefore read as 0, and the "12" left over is
    // refused by whatever expects a comma, a closing bracket or the end.
    if (*q == '0')
        ++q;
    else
        while (q < end && IsDigit(*q)) ++q;
    bool whole = true;
    if (q < end && *q == '.') {
        whole = false;
        ++q;
        if (q == end || !IsDigit(*q)) return Fail();
        while (q < end && IsDigit(*q)) ++q;
    }
    bool exponent = false;
    if (q < end && (*q == 'e' || *q == 'E')) {
        whole = false;
        exponent = true;
        ++q;
        if (q < end && (*q == '+' || *q == '-')) ++q;
        if (q == end || !IsDigit(*q)) return Fail();
        while (q < end && IsDigit(*q)) ++q;
    }
    p = q;
    // Only a number with an exponent or hundreds of digits can leave a
    // double's range, which the library refuses; others need no reading when skipped.
    if (!out && !exponent && q - b < 300) return true;
    Number scratch;
    Number& n = out ? *out : scratch;
    // Whole numbers are tried as 64-bit integers first, keeping digits a double would round. One
    // out of range, such as 18446744073709551616, falls through to the double below.
    if (whole) {
        std::from_chars_result r;
        if (*b == '-') {
            n.kind = Number::Integer;
            r = std::from_chars(b, q, n.integer);
        } else {
            n.kind = Number::Unsigned;
            r = std::from_chars(b, q, n.unsignedValue);
        }
        if (r.ec == std::errc()) return true;
    }
    n.kind = Number::Float;
    auto r = std::from_chars(b, q, n.real);
    if (r.ec == std::errc()) return true;
    if (TooLarge(b, q)) return Fail();
    // from_chars leaves its output untouched when out of range, so the zero is written here, with
    // the sign kept.
    n.real = *b == '-' ? -0.0 : 0.0;
    return true;
}

// Copies plain ASCII in whole runs and stops only at a quote, a backslash, a control character or
// a multi-byte sequence. With a null `out` the same checks are made and nothing is stored. After a
// failure `out` holds the part read so far.
bool JsonCursor::ScanString(std::string* out) {
    if (p == end || *p != '"') return Fail();
    ++p;
    for (;;) {
        const char* run = p;
        while (p < end && *p != '"' && *p != '\\' && static_cast<unsigned char>(*p) >= 0x20 &&
               static_cast<unsigned char>(*p) < 0x80)
            ++p;
        if (out) out->append(run, p);
        if (p == end) return Fail();
        auto c = static_cast<unsigned char>(*p);
        if (c == '"') {
            ++p;
            return true;
        }
        if (c < 0x20) return Fail();
        if (c >= 0x80) {
            int len = engine::Utf8SequenceLength(p, end);
            if (len == 0) return Fail();
            if (out) out->append(p, static_cast<size_t>(len));
            p += len;
            continue;
        }
        // A backslash.
        if (end - p < 2) return Fail();
        char e = p[1];
        p += 2;
        char plain = 0;
        switch (e) {
            case '"':
            case '\\':
            case '/':
                plain = e;
                break;
            case 'b':
                plain = '\b';
                break;
            case 'f':
                plain = '\f';
                break;
            case 'n':
                plain = '\n';
                break;
            case 'r':
                plain = '\r';
                break;
            case 't':
                plain = '\t';
                break;
            case 'u': {
                if (end - p < 4) return Fail();
                int cp = Hex4(p);
                if (cp < 0) return Fail();
                p += 4;
                uint32_t code = static_cast<uint32_t>(cp);
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    if (end - p < 6 || p[0] != '\\' || p[1] != 'u') return Fail();
                    int low = Hex4(p + 2);
                    // This also catches the -1 that Hex4 gives for bad digits.
                    if (low < 0xDC00 || low > 0xDFFF) return Fail();
                    p += 6;
                    code = 0x10000 + ((static_cast<uint32_t>(cp) - 0xD800) << 10) +
                           (static_cast<uint32_t>(low) - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    return Fail();
                }
                if (out) AppendUtf8(*out, code);
                // Goes straight to the next run, since the character is already written and
                // `plain` holds nothing to append.
                continue;
            }
            default:
                return Fail();
        }
        if (out) *out += plain;
    }
}

// Works apart from `firsts`, so it can be used for an element inside a container the caller is
// walking. In {"a":[1,2]} the stack grows to "}]"; the 1 ends at a comma, the 2 at ']', which pops
// one level, and '}' pops the last, so the value is complete.
bool JsonCursor::SkipValue() {
    // Each open container's closing bracket; an object's members are a name,
    // a colon and a value, so after '{' or ',' in one the name comes first.
    std::string open;
    for (;;) {
        switch (Peek()) {
            case Kind::Object:
                ++p;
                SkipSpace();
                // An empty container must be closed here. Later, a value or a name is required
                // after each comma, which is how [1,] and {"a":1,} are refused.
                if (p < end && *p == '}') {
                    ++p;
                    // Leaves the switch only, so the empty object is then treated as a value that
                    // has ended.
                    break;
                }
                open += '}';
                if (!ScanString(nullptr)) return false;
                SkipSpace();
                if (p == end || *p != ':') return Fail();
                ++p;
                continue;
            case Kind::Array:
                ++p;
                SkipSpace();
                if (p < end && *p == ']') {
                    ++p;
                    break;
                }
                open += ']';
                continue;
            case Kind::String:
                if (!ScanString(nullptr)) return false;
                break;
            case Kind::Number:
                if (!ScanNumber(nullptr)) return false;
                break;
            case Kind::True:
            case Kind::False:
            case Kind::Null:
                if (!ReadLiteral()) return false;
                break;
            default:
                return Fail();
        }
        // A value has ended: close what it ended, or go on to the next element.
        for (;;) {
            if (open.empty()) return true;
            SkipSpace();
            if (p == end) return Fail();
            if (*p == open.back()) {
                ++p;
                open.pop_back();
                // The container just closed is itself a value that has ended, so the next level
                // out is checked in turn.
                continue;
            }
            if (*p != ',') return Fail();
            ++p;
            if (open.back() == '}') {
                SkipSpace();
                if (!ScanString(nullptr)) return false;
                SkipSpace();
                if (p == end || *p != ':') return Fail();
                ++p;
            }
            break;
        }
    }
}

// Pushes one mark for this container. An inner container must be walked to its closing bracket
// before the outer one is asked for its next element, because only the last mark is looked at.
bool JsonCursor::Enter(char open) {
    SkipSpace();
    if (p == end || *p != open) return Fail();
    ++p;
    firsts += '1';
    return true;
}

// False means either a closed container or a fault, and `ok` tells them apart. The bracket is
// tested before the mark so that an empty container ends at once. The first element needs no comma
// and later ones do; an element the caller neither read nor skipped therefore fails here, as its
// first character is not a comma.
bool JsonCursor::CloseOrComma(char close) {
    // A caller that ignored a failed read inside its loop still gets out of the loop here.
    if (!ok || firsts.empty()) return false;
    SkipSpace();
    if (p == end) return Fail();
    if (*p == close) {
        ++p;
        firsts.pop_back();
        return false;
    }
    if (firsts.back() == '1') {
        firsts.back() = '0';
        return true;
    }
    if (*p != ',') return Fail();
    ++p;
    return true;
}

bool JsonCursor::NextElement() {
    return CloseOrComma(']');
}

// Repeated names are not detected: each one is handed out in turn, and the caller decides what a
// second one means.
bool JsonCursor::NextMember(std::string& key) {
    if (!CloseOrComma('}')) return false;
    if (!ReadString(key)) return false;
    SkipSpace();
    if (p == end || *p != ':') return Fail();
    ++p;
    return true;
}
