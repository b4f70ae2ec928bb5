/*
 * Turns UTF-8 label text into styled characters and back into plain text. Parse decodes first,
 * then makes a single pass in which markup changes the running style and everything else is
 * emitted with it. Open colours and sizes are stacks and bold and italic are depth counters, so
 * closing a tag brings back the outer value. StripMarkup goes through Parse too, so it drops
 * exactly what Parse consumes.
 */
#include "engine/canvas/RichText.h"

#include <map>

namespace engine {

namespace {
// Names match exactly, lower case included; an unknown one leaves the output untouched.
bool NamedColor(const std::string& name, Color& out) {
    static const std::map<std::string, Color> names = {
        {"white", Color::White()},     {"black", Color::Black()},       {"red", Color::Red()},
        {"green", {0, 0.5f, 0, 1}},    {"blue", {0, 0, 1, 1}},          {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.647f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"cyan", {0, 1, 1, 1}},        {"magenta", {1, 0, 1, 1}},       {"lime", {0, 1, 0, 1}},
    };
    auto it = names.find(name);
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

// Gives one byte per code point; a non-ASCII character turns into '?', which no known tag name
// contains.
std::string Ascii(const std::u32string& s, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) out.push_back(s[i] < 128 ? static_cast<char>(s[i]) : '?');
    return out;
}
}  // namespace

std::u32string RichText::Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        // The lead byte's top bits tell how many continuation bytes follow: 0xE2 shifted right by
        // 4 is 14, so two. A stray continuation byte gives -1.
        int n = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the text is refused here, before the loop below could
        // read past it.
        if (n < 0 || i + static_cast<size_t>(n) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= n; ++k) {
            auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // A value that fits a shorter form is refused: C1 81 would give 0x41, which needs one
        // byte.
        bool overlong = (n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000);
        if (!ok || overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so a good character straight after a broken one is
            // still read.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(n) + 1;
    }
    return out;
}

// Picks the shortest form by range: U+20AC lies below 0x10000 and becomes E2 82 AC.
std::string RichText::Encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

RichTextResult RichText::Parse(std::string_view utf8, bool markup) {
    RichTextResult r;
    std::u32string s = Decode(utf8);
    // Only underline and link live in here between characters; emit fills in the rest from the
    // stacks and counters.
    StyledChar style;
    std::vector<Color> colors;
    std::vector<int> sizes;
    int bold = 0, italic = 0;
    bool inLink = false;
    // The innermost open colour and size win. Consumed markup does not come through here, so a
    // link's words hold just its visible characters.
    auto emit = [&](char32_t cp) {
        StyledChar c = style;
        c.cp = cp;
        c.hasColor = !colors.empty();
        if (c.hasColor) c.color = colors.back();
        c.size = sizes.empty() ? 0 : sizes.back();
        c.bold = bold > 0;
        c.italic = italic > 0;
        r.chars.push_back(c);
        if (c.link >= 0) r.links[static_cast<size_t>(c.link)] += Encode(std::u32string(1, cp));
    };
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        // The same mark opens and closes. A '#' before any other letter, or at the end of the
        // text, falls through and is shown.
        if (markup && c == '#' && i + 1 < s.size() && (s[i + 1] == 'u' || s[i + 1] == 'h')) {
            if (s[i + 1] == 'u') {
                style.underline = !style.underline;
            } else {
                inLink = !inLink;
                if (inLink) {
                    // The entry is made on opening so that emit has a string to append to. A link
                    // left open runs to the end of the text, and an empty one still keeps its
                    // index.
                    r.links.emplace_back();
                    style.link = static_cast<int>(r.links.size()) - 1;
                } else {
                    style.link = -1;
                }
            }
            ++i;
            continue;
        }
        if (markup && c == '<') {
            size_t close = s.find('>', i + 1);
            // A tag may hold at most 62 characters between its brackets; beyond that the '<' is
            // plain text.
            if (close != std::u32string::npos && close - i < 64) {
                std::string tag = Ascii(s, i + 1, close);
                // A closing tag with nothing open fails its guard below, ends in the last branch
                // and shows as typed.
                bool taken = true;
                if (tag == "b") {
                    ++bold;
                } else if (tag == "/b" && bold > 0) {
                    --bold;
                } else if (tag == "i") {
                    ++italic;
                } else if (tag == "/i" && italic > 0) {
                    --italic;
                } else if (tag == "/color" && !colors.empty()) {
                    colors.pop_back();
                } else if (tag == "/size" && !sizes.empty()) {
                    sizes.pop_back();
                } else if (tag.rfind("color=", 0) == 0) {
                    std::string v = tag.substr(6);
                    // Quotes go only as a matching pair; the length check keeps a lone quote from
                    // counting as both ends.
                    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                        v = v.substr(1, v.size() - 2);
                    Color col;
                    // The two lengths are #rrggbb and #rrggbbaa; other values must be a known
                    // colour name.
                    bool ok = (!v.empty() && v[0] == '#' && (v.size() == 7 || v.size() == 9) &&
                               Color::TryParseHtml(v, col)) ||
                              NamedColor(v, col);
                    if (ok)
                        colors.push_back(col);
                    else
                        taken = false;
                } else if (tag.rfind("size=", 0) == 0) {
                    std::string v = tag.substr(5);
                    // At most four digits keep std::stoi from throwing or overflowing. Zero is
                    // refused below, since size 0 means the label's own.
                    bool digits =
                        !v.empty() && v.size() < 5 && v.find_first_not_of("0123456789") == std::string::npos;
                    if (digits && std::stoi(v) > 0)
                        sizes.push_back(std::stoi(v));
                    else
                        taken = false;
                } else {
                    taken = false;
                }
                if (taken) {
                    // The loop's own increment then steps past the '>'.
                    i = close;
                    continue;
                }
            }
        }
        emit(c);
    }
    return r;
}

std::string RichText::StripMarkup(std::string_view utf8) {
    std::u32string out;
    for (const StyledChar& c : Parse(utf8, true).chars) out.push_back(c.cp);
    return Encode(out);
}

}  // namespace engine
