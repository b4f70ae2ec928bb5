#pragma once
// Labels draw characters left to right and do not join letters, so an Arabic
// translation is prepared before it is shown: each line is shaped into joined
// presentation forms and put in drawing order (FriBidi), then the angle
// brackets are swapped.
//
// The swap is an old trick for rich-text tags, which a plain reordering leaves
// with reversed brackets inside an Arabic line (">color=#00AB02<"). A bidi
// reordering does not reverse them reliably, so the shaper lifts the tags out
// before reordering, puts them back around the characters they style in
// drawing order, and writes their brackets reversed so that the swap restores
// them. A bare "<" or ">" is left unmirrored by the shaper, so the swap is what
// mirrors it (right inside Arabic; a Latin run sees it reversed, as it always
// did).

#include <memory>
#include <string>
#include <string_view>

#include "engine/canvas/LineShaper.h"

class ArabicLineFixer {
public:
    // Every line shaped, the lines joined with a line feed, then every "<"
    // turned into ">" and every ">" into "<".
    static std::string ChangeALBText2(const std::string& ArabicText);

    // One line in logical order → presentation forms in left-to-right drawing
    // order, read as a right-to-left paragraph. Diacritics are dropped unless
    // showTashkeel; digits become Eastern Arabic ones only with useHinduNumbers.
    static std::string FixLine(std::string_view line, bool showTashkeel, bool useHinduNumbers);

    // For a label that holds an Arabic text in logical order and wraps it:
    // each paragraph is shaped as ChangeALBText2 shapes a line (diacritics
    // dropped, angle brackets swapped) and each laid line is ordered on its
    // own, so wrapped lines keep their reading order from top to bottom.
    static std::shared_ptr<const engine::LineShaper> Shaper();
};
