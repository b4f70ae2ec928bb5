#pragma once
// JSON string literals written by hand for the stored files. The preference
// store and the player's record write their documents without a JSON tree:
// the record is tens of kilobytes of text inside one string value, and
// building and dumping a tree for it copies it twice and checks it twice.
// The bytes are the JSON library's own dump (no ASCII escaping, lower-case
// \u00xx for control characters), so files written before stay byte-equal.

#include <string>
#include <string_view>

namespace engine {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text);
// Length of the well-formed sequence starting at p (before end), 0 for none.
int Utf8SequenceLength(const char* p, const char* end);

// Appends `text` as a quoted JSON string. Text that is not valid UTF-8 goes
// through the JSON library, which replaces each broken sequence with U+FFFD;
// the answer is then false so the caller can say so.
bool AppendJsonString(std::string& out, std::string_view text);

}  // namespace engine
