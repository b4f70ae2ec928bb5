/*
 * Holds AppendJsonString to the bytes that nlohmann::json writes for the same text. One test
 * sweeps valid strings over lengths and positions; the other feeds broken UTF-8, where the result
 * must be false and the output must still match the library's.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/prefs/JsonText.h"

using engine::AppendJsonString;
using json = nlohmann::json;

namespace {

std::string LibraryDump(const std::string& s) {
    // No indentation, UTF-8 left as it is, and U+FFFD in place of broken bytes, where the default
    // handler would throw.
    return json(s).dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

// The stored files were written by the JSON library; the hand-written form
// must give its bytes for every text, wherever the bytes that need escaping
// fall against the blocks the writer works in.
TEST(JsonText, StringsAreWrittenAsTheJsonLibraryWritesThem) {
    const std::string specials[] = {"\"",
                                    "\\",
                                    "\n",
                                    "\t",
                                    "\b",
                                    "\f",
                                    "\r",
                                    std::string(1, '\0'),
                                    "\x01",
                                    "\x1f",
                                    "\x7f",
                                    "/",
                                    "\xC3\xA9",
                                    "\xE8\xBB\x8A",
                                    "\xF0\x9F\x9A\x97"};
    for (size_t length = 0; length <= 40; ++length) {
        std::string base;
        for (size_t i = 0; i < length; ++i) base += static_cast<char>('a' + i % 26);
        for (const auto& special : specials) {
            for (size_t at = 0; at <= length; ++at) {
                std::string s = base;
                s.insert(at, special);
                // Text already in the output shows that the writer appends and does not overwrite.
                std::string out = "x";
                EXPECT_TRUE(AppendJsonString(out, s));
                EXPECT_EQ(out, "x" + LibraryDump(s)) << "length " << length << " at " << at;
            }
        }
    }
    std::string dense;
    // Packs quotes, backslashes and each control byte from 0 to 31 close together, so escapes
    // follow one another with hardly a plain run between them.
    for (int i = 0; i < 300; ++i) dense += "\"k\":\\" + std::string(1, static_cast<char>(i % 32));
    std::string out;
    EXPECT_TRUE(AppendJsonString(out, dense));
    EXPECT_EQ(out, LibraryDump(dense));
}

TEST(JsonText, BrokenUtf8IsReplacedAndReported) {
    // In order: a byte UTF-8 never uses, an overlong zero, a surrogate, a code point above
    // U+10FFFF, a sequence cut short, and a stray continuation byte between plain letters and
    // quotes.
    const std::string broken[] = {"\xFF",
                                  "ab\xC0\x80",
                                  "\xED\xA0\x80 surrogate",
                                  "\xF4\x90\x80\x80",
                                  "cut \xE8\xBB",
                                  std::string(20, 'a') + "\x80" + std::string(20, '"')};
    for (const auto& s : broken) {
        std::string out;
        EXPECT_FALSE(AppendJsonString(out, s)) << s;
        EXPECT_EQ(out, LibraryDump(s)) << s;
        EXPECT_FALSE(engine::IsValidUtf8(s)) << s;
    }
    EXPECT_TRUE(
        engine::IsValidUtf8("Gr\xC3\xB6\xC3\x9F"
                            "e \xF0\x9F\x9A\x97"));
}
