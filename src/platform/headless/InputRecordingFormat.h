#pragma once
// The input recording file, shared by InputRecorder and InputReplayer.
//
// Plain text, one item a line, so a recording survives a crash (every whole
// line is usable), reads in any editor and diffs in review. Words are split
// on spaces; a text value is quoted with backslash escapes (\" \\ \n \r \t and
// \xHH for control bytes and bytes that are not UTF-8), so any byte survives.
//
//   slotdrift-input 1                 format version; a replayer refuses others
//   game 0.1.0                        the build that recorded (for the reader)
//   seed 626349201                    the engine's random seed
//   clock 1766444623000 60            wall clock at boot (UTC ms) and UTC offset (minutes)
//   env LANG "en_US.UTF-8"            locale variables the game reads ("-" = unset)
//   screen 852 1386 0                 screen pixels and dpi at boot
//   pref "LocalData" s "{...}"        the preference store at boot (i / f / s values)
//   start                             end of the boot state; events follow
//   p 1 426.5 693                     finger down (1) or up (0) at pixel x y
//   k F5                              key pressed
//   t "abc"                           text typed
//   f 0.0166666675                    one frame of that many seconds ("f" alone: as the last)
//   pause 1 | pause 0                 app to the background / back
//   clock 1766444700000 0.25 60       wall clock set between frames: UTC ms, sub-ms carry,
//                                     UTC offset (a window catching up after a stall, a bot's date)
//   screen 800 1300 0                 the window was resized
//   quit                              the platform quit the game
//   end 9f3c2a1b44e0d7aa              state hash at quit (a check for the replay)
//   # ...                             comment
//
// Events before an "f" line were fed before that frame, in file order.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"

namespace InputRecordingFormat {

constexpr const char* kMagic = "slotdrift-input";
constexpr int kVersion = 1;
// The locale variables the game's language choice reads, in the C library's order.
inline const std::vector<std::string>& LocaleVariables() {
    static const std::vector<std::string> names{"LC_ALL", "LC_MESSAGES", "LANG"};
    return names;
}

std::string Quote(std::string_view text);
// Shortest text that reads back as the same float.
std::string Number(float value);
const char* KeyName(engine::Key key);
bool KeyFromName(std::string_view name, engine::Key& key);
struct Word {
    std::string text;
    bool quoted = false;
};
// Words and quoted texts of one line (quotes removed, escapes undone); false
// with a reason when a quote is broken.
bool Split(std::string_view line, std::vector<Word>& words, std::string& error);

}  // namespace InputRecordingFormat
