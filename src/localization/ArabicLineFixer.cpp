#include "localization/ArabicLineFixer.h"

#include <fribidi.h>

#include <vector>

#include "engine/canvas/RichText.h"

namespace {

// A style tag of the label kit, written as the line had it.
struct Tag {
    std::u32string open;  // "<color=#00AB02>"
    std::u32string name;  // "color"
};

bool IsDiacritic(char32_t c) {
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06DC) ||
           (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 || c == 0x06E8 || (c >= 0x06EA && c <= 0x06ED);
}

// Characters that only steer joining or direction; once the line is shaped and
// ordered they have nothing left to do, and fonts rarely draw them.
bool IsFormatControl(char32_t c) {
    return c == FRIBIDI_CHAR_FILL || c == 0x200C || c == 0x200D || c == 0x200E || c == 0x200F ||
           c == 0x061C || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::u32string TagName(std::u32string_view body) {
    size_t end = body.find(U'=');
    return std::u32string(body.substr(0, end));
}

// The tag at s[i] ("<" ... ">") when the label kit would take it as style
// markup: the open tags are tried on the kit's own parser, so a colour it
// rejects stays literal text here too. Returns its length, 0 for none.
size_t TagAt(const std::u32string& s, size_t i, bool& closing, std::u32string& name) {
    if (s[i] != U'<') return 0;
    size_t close = s.find(U'>', i + 1);
    if (close == std::u32string::npos || close - i >= 64 || close == i + 1) return 0;
    std::u32string body = s.substr(i + 1, close - i - 1);
    closing = body[0] == U'/';
    name = TagName(closing ? std::u32string_view(body).substr(1) : std::u32string_view(body));
    if (name != U"b" && name != U"i" && name != U"color" && name != U"size") return 0;
    if (closing) return body.size() == name.size() + 1 ? close - i + 1 : 0;
    std::u32string probe = s.substr(i, close - i + 1) + U"x</" + name + U">";
    return engine::RichText::StripMarkup(engine::RichText::Encode(probe)) == "x" ? close - i + 1 : 0;
}

// Written with its brackets reversed; ChangeALBText2's swap turns them back.
void AppendReversedTag(std::u32string& out, std::u32string_view tag) {
    for (char32_t c : tag) out.push_back(c == U'<' ? U'>' : c == U'>' ? U'<' : c);
}

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

}  // namespace

std::string ArabicLineFixer::FixLine(std::string_view line, bool showTashkeel, bool useHinduNumbers) {
    std::u32string s = engine::RichText::Decode(line);

    // Lift the style tags out: each remaining character remembers the stack of
    // tags around it (an index into `stacks`).
    std::vector<std::vector<Tag>> stacks(1);
    std::vector<FriBidiChar> text;
    std::vector<size_t> styleOf;
    for (size_t i = 0; i < s.size();) {
        bool closing = false;
        std::u32string name;
        if (size_t n = TagAt(s, i, closing, name)) {
            std::vector<Tag> stack = stacks.back();
            bool taken = true;
            if (!closing) {
                stack.push_back({s.substr(i, n), name});
            } else {
                size_t k = stack.size();
                while (k > 0 && stack[k - 1].name != name) --k;
                taken = k > 0;
                if (taken) stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(k - 1));
            }
            if (taken) {
                stacks.push_back(std::move(stack));
                i += n;
                continue;
            }
        }
        char32_t c = s[i++];
        if (!showTashkeel && IsDiacritic(c)) continue;
        if (useHinduNumbers && c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
        text.push_back(c);
        styleOf.push_back(stacks.size() - 1);
    }
    if (text.empty()) return {};

    const auto len = static_cast<FriBidiStrIndex>(text.size());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size());
    std::vector<FriBidiArabicProp> joining(text.size());
    std::vector<FriBidiStrIndex> visualToLogical(text.size());
    for (FriBidiStrIndex k = 0; k < len; ++k) visualToLogical[static_cast<size_t>(k)] = k;

    // An Arabic cell reads right to left even when a line opens with a Latin
    // word or a number.
    FriBidiParType base = FRIBIDI_PAR_RTL;
    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    fribidi_get_bidi_types(text.data(), len, types.data());
    fribidi_get_bracket_types(text.data(), len, types.data(), brackets.data());
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()))
        return engine::RichText::Encode(s);
    fribidi_get_joining_types(text.data(), len, joining.data());
    fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
    std::vector<FriBidiChar> shaped = text;
    fribidi_shape(flags, levels.data(), len, joining.data(), shaped.data());
    // Angle brackets are mirrored by ChangeALBText2's swap; mirroring them here
    // as well would undo it.
    for (size_t k = 0; k < text.size(); ++k)
        if (text[k] == U'<' || text[k] == U'>') shaped[k] = text[k];
    if (!fribidi_reorder_line(flags, types.data(), len, 0, base, levels.data(), shaped.data(),
                              visualToLogical.data()))
        return engine::RichText::Encode(s);

    // Back to text in drawing order, the tags opened and closed around each run
    // of characters that carries them.
    std::u32string out;
    out.reserve(s.size() + 8);
    std::vector<Tag> open;
    auto moveTo = [&](const std::vector<Tag>& want) {
        size_t common = 0;
        while (common < open.size() && common < want.size() && open[common].open == want[common].open)
            ++common;
        while (open.size() > common) {
            AppendReversedTag(out, U"</" + open.back().name + U">");
            open.pop_back();
        }
        for (size_t k = common; k < want.size(); ++k) {
            AppendReversedTag(out, want[k].open);
            open.push_back(want[k]);
        }
    };
    for (size_t v = 0; v < shaped.size(); ++v) {
        char32_t c = shaped[v];
        if (IsFormatControl(c)) continue;
        moveTo(stacks[styleOf[static_cast<size_t>(visualToLogical[v])]]);
        out.push_back(c);
    }
    moveTo({});
    return engine::RichText::Encode(out);
}

std::string ArabicLineFixer::ChangeALBText2(const std::string& ArabicText) {
    std::string result;
    result.reserve(ArabicText.size() * 3 / 2);
    size_t start = 0;
    while (true) {
        size_t end = ArabicText.find('\n', start);
        std::string_view line(ArabicText.data() + start,
                              (end == std::string::npos ? ArabicText.size() : end) - start);
        result += FixLine(line, false, false);
        if (end == std::string::npos) break;
        result += '\n';
        start = end + 1;
    }
    ReplaceAll(result, "<", "@#@");
    ReplaceAll(result, ">", "<");
    ReplaceAll(result, "@#@", ">");
    return result;
}
