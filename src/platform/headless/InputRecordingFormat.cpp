/*
 * Turns values into the words of a recording and back without loss. Quote and Number serve the
 * writing side; Split cuts a line into words and undoes what Quote did, while the key names go
 * both ways through one table. Quote and Split have to change together, because an escape that
 * Split does not know makes the whole line fail.
 */
#include "platform/headless/InputRecordingFormat.h"

#include <cstdio>
#include <cstdlib>

namespace InputRecordingFormat {

namespace {

// Length of the well-formed UTF-8 sequence starting at s[i], or 0.
size_t Utf8Length(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    size_t n = 0;
    unsigned lowest = 0;
    // 0x80 to 0xC1 cannot begin a valid sequence, and 0xF5 upwards would pass the last code point,
    // so both fall through to 0.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        lowest = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        lowest = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        lowest = 0x10000;
    } else {
        return 0;
    }
    // The text ends inside the sequence.
    if (i + n > s.size()) return 0;
    // The shift keeps just the payload bits of the first byte: 0x1F for two bytes, 0x0F for three,
    // 0x07 for four. For C3 A9 that is 3, and the loop makes it 3 * 64 + 41 = 233.
    unsigned cp = c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Refuses overlong forms (E0 80 80 decodes to 0, below 0x800), surrogates and values past the
    // last code point.
    if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct KeyEntry {
    engine::Key key;
    const char* name;
};
// The names are what stands in the files, so renaming one makes older recordings with that key
// unreadable.
constexpr KeyEntry kKeys[] = {
    {engine::Key::F5, "F5"},         {engine::Key::F11, "F11"},       {engine::Key::A, "A"},
    {engine::Key::Escape, "Escape"}, {engine::Key::Return, "Return"}, {engine::Key::Backspace, "Backspace"},
    {engine::Key::Space, "Space"},
};

}  // namespace

std::string Quote(std::string_view text) {
    // Line breaks come out as escapes, so a quoted text stays on its one line.
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else if (size_t n = c >= 0x80 ? Utf8Length(text, i) : 0; n > 0) {
            out.append(text.substr(i, n));
            // i has already passed the whole sequence, so the ++i at the bottom must be skipped.
            i += n;
            continue;
        } else {
            char hex[8];
            // c is unsigned, so 0xFF prints as two digits and not as a sign-extended FFFFFFFF.
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
        ++i;
    }
    return out + "\"";
}

std::string Number(float value) {
    char text[32];
    // Nine significant digits are enough for any finite float to read back exactly; 1/60 becomes
    // 0.0166666675.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

const char* KeyName(engine::Key key) {
    for (const auto& k : kKeys)
        if (k.key == key) return k.name;
    return nullptr;
}

bool KeyFromName(std::string_view name, engine::Key& key) {
    for (const auto& k : kKeys)
        if (name == k.name) {
            key = k.key;
            return true;
        }
    return false;
}

bool Split(std::string_view line, std::vector<Word>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        Word w;
        // A quote mark counts only at the start of a word; inside a bare word it is an ordinary
        // character.
        if (line[i] != '"') {
            size_t end = line.find(' ', i);
            if (end == std::string_view::npos) end = line.size();
            w.text = std::string(line.substr(i, end - i));
            words.push_back(std::move(w));
            i = end;
            continue;
        }
        // Lets the reader tell a quoted "-", which is a value, from the bare - that means unset.
        w.quoted = true;
        ++i;
        bool closed = false;
        while (i < line.size()) {
            char c = line[i++];
            if (c == '"') {
                closed = true;
                break;
            }
            if (c != '\\') {
                w.text += c;
                continue;
            }
            // A backslash at the very end leaves closed false and is reported as an unclosed text.
            if (i >= line.size()) break;
            char e = line[i++];
            switch (e) {
                case 'n':
                    w.text += '\n';
                    break;
                case 'r':
                    w.text += '\r';
                    break;
                case 't':
                    w.text += '\t';
                    break;
                case '"':
                case '\\':
                    w.text += e;
                    break;
                case 'x': {
                    // Each digit has its own bounds check, as the line may end after either. \x1F
                    // gives 1 * 16 + 15 = 31.
                    int hi = i < line.size() ? HexDigit(line[i]) : -1;
                    int lo = i + 1 < line.size() ? HexDigit(line[i + 1]) : -1;
                    if (hi < 0 || lo < 0) {
                        error = "a \\x escape needs two hex digits";
                        return false;
                    }
                    w.text += static_cast<char>(hi * 16 + lo);
                    i += 2;
                    break;
                }
                default:
                    error = std::string("unknown escape \\") + e;
                    return false;
            }
        }
        if (!closed) {
            error = "a quoted text is not closed";
            return false;
        }
        // "a"b is an error, not two words.
        if (i < line.size() && line[i] != ' ') {
            error = "a quoted text runs into the next word";
            return false;
        }
        words.push_back(std::move(w));
    }
    return true;
}

}  // namespace InputRecordingFormat
