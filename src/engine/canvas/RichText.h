#pragma once
// Label markup: <color=#rrggbb[aa]>…</color>, <b>, <i>, <size=n> and the
// game's link kit: #u…#u underlines, #h…#h marks a hyperlink whose words are
// reported on click. Anything that is not well-formed markup shows as typed.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct StyledChar {
    char32_t cp = 0;
    bool hasColor = false;  // otherwise the label's colour
    Color color;
    int size = 0;  // 0 = the label's size
    bool bold = false, italic = false, underline = false;
    int link = -1;  // index into RichTextResult::links
};

struct RichTextResult {
    std::vector<StyledChar> chars;
    std::vector<std::string> links;  // the words of each hyperlink, in order
};

class RichText {
public:
    static RichTextResult Parse(std::string_view utf8, bool markup);
    // Code points of UTF-8 text; broken bytes become U+FFFD.
    static std::u32string Decode(std::string_view utf8);
    static std::string Encode(std::u32string_view text);
    // The text a reader sees, markup removed.
    static std::string StripMarkup(std::string_view utf8);
};

}  // namespace engine
