#include "localization/ArabicLineFixer.h"

#include <fribidi.h>

#include <memory>
#include <vector>

#include "engine/canvas/RichText.h"

namespace {

const FriBidiFlags kFlags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;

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

// Shapes `text` (one line or paragraph, logical order) in place into joined
// presentation forms, read as a right-to-left paragraph; `levels` and `types`
// come back for the reordering. False when FriBidi refuses the text.
bool ShapeInPlace(std::vector<FriBidiChar>& text, std::vector<FriBidiCharType>& types,
                  std::vector<FriBidiLevel>& levels) {
    const auto len = static_cast<FriBidiStrIndex>(text.size());
    types.resize(text.size());
    levels.resize(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiArabicProp> joining(text.size());
    // An Arabic cell reads right to left even when a line opens with a Latin
    // word or a number.
    FriBidiParType base = FRIBIDI_PAR_RTL;
    fribidi_get_bidi_types(text.data(), len, types.data());
    fribidi_get_bracket_types(text.data(), len, types.data(), brackets.data());
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()))
        return false;
    fribidi_get_joining_types(text.data(), len, joining.data());
    fribidi_join_arabic(types.data(), len, levels.data(), joining.data());
    std::vector<FriBidiChar> shaped = text;
    fribidi_shape(kFlags, levels.data(), len, joining.data(), shaped.data());
    // Angle brackets are mirrored by ChangeALBText2's swap; mirroring them here
    // as well would undo it.
    for (size_t k = 0; k < text.size(); ++k)
        if (text[k] == U'<' || text[k] == U'>') shaped[k] = text[k];
    text = std::move(shaped);
    return true;
}

// visualToLogical of a shaped line; the identity when FriBidi refuses it.
std::vector<FriBidiStrIndex> DrawingOrder(const std::vector<FriBidiChar>& shaped,
                                          const std::vector<FriBidiCharType>& types,
                                          std::vector<FriBidiLevel>& levels) {
    const auto len = static_cast<FriBidiStrIndex>(shaped.size());
    std::vector<FriBidiStrIndex> visualToLogical(shaped.size());
    for (FriBidiStrIndex k = 0; k < len; ++k) visualToLogical[static_cast<size_t>(k)] = k;
    std::vector<FriBidiChar> scratch = shaped;
    if (!fribidi_reorder_line(kFlags, types.data(), len, 0, FRIBIDI_PAR_RTL, levels.data(), scratch.data(),
                              visualToLogical.data()))
        for (FriBidiStrIndex k = 0; k < len; ++k) visualToLogical[static_cast<size_t>(k)] = k;
    return visualToLogical;
}

// Labels keep their line's text in logical order and ask for each laid line's
// drawing order; the shaping is the one ChangeALBText2 gives a whole line.
class ArabicShaper : public engine::LineShaper {
public:
    void ShapeParagraph(std::vector<engine::StyledChar>& paragraph) const override {
        std::vector<engine::StyledChar> kept;
        kept.reserve(paragraph.size());
        for (const engine::StyledChar& c : paragraph)
            if (!IsDiacritic(c.cp)) kept.push_back(c);
        std::vector<FriBidiChar> text(kept.size());
        for (size_t k = 0; k < kept.size(); ++k) text[k] = kept[k].cp;
        std::vector<FriBidiCharType> types;
        std::vector<FriBidiLevel> levels;
        if (!text.empty() && !ShapeInPlace(text, types, levels)) {
            paragraph = std::move(kept);
            return;
        }
        paragraph.clear();
        for (size_t k = 0; k < kept.size(); ++k) {
            char32_t c = text[k];
            if (IsFormatControl(c)) continue;
            // The swap ChangeALBText2 does on the whole text.
            if (c == U'<' || c == U'>') c = c == U'<' ? U'>' : U'<';
            engine::StyledChar out = kept[k];
            out.cp = c;
            paragraph.push_back(out);
        }
    }

    std::vector<int> VisualOrder(const engine::StyledChar* line, int count) const override {
        std::vector<FriBidiChar> text(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k) text[static_cast<size_t>(k)] = line[k].cp;
        const auto len = static_cast<FriBidiStrIndex>(count);
        std::vector<FriBidiCharType> types(text.size());
        std::vector<FriBidiBracketType> brackets(text.size());
        std::vector<FriBidiLevel> levels(text.size());
        FriBidiParType base = FRIBIDI_PAR_RTL;
        fribidi_get_bidi_types(text.data(), len, types.data());
        fribidi_get_bracket_types(text.data(), len, types.data(), brackets.data());
        std::vector<int> order(text.size());
        for (int k = 0; k < count; ++k) order[static_cast<size_t>(k)] = k;
        if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base, levels.data()))
            return order;
        std::vector<FriBidiStrIndex> map = DrawingOrder(text, types, levels);
        for (size_t v = 0; v < map.size(); ++v) order[v] = static_cast<int>(map[v]);
        return order;
    }
};

}  // namespace

std::shared_ptr<const engine::LineShaper> ArabicLineFixer::Shaper() {
    static const auto shaper = std::make_shared<const ArabicShaper>();
    return shaper;
}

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

    std::vector<FriBidiCharType> types;
    std::vector<FriBidiLevel> levels;
    std::vector<FriBidiChar> shaped = text;
    if (!ShapeInPlace(shaped, types, levels)) return engine::RichText::Encode(s);
    std::vector<FriBidiStrIndex> visualToLogical = DrawingOrder(shaped, types, levels);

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
        char32_t c = shaped[static_cast<size_t>(visualToLogical[v])];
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
