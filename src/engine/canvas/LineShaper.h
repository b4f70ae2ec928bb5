#pragma once
// Labels draw their characters left to right, one glyph each. A script that
// joins its letters or reads right to left is handed over in logical order
// together with a shaper: the layout lets it shape each paragraph, breaks the
// shaped paragraph into lines by the label's width while it is still in
// logical order (so the first words stay on the first line), and then asks it
// for the drawing order of every line on its own.

#include <vector>

#include "engine/canvas/RichText.h"

namespace engine {

class LineShaper {
public:
    virtual ~LineShaper() = default;
    // One paragraph (no line feed), shaped in place: characters may take
    // another form or be dropped, the rest keep their order and their styles.
    virtual void ShapeParagraph(std::vector<StyledChar>& paragraph) const = 0;
    // The drawing order of one laid line: out[v] is the index into
    // line[0, count) of the character drawn v-th from the left; every index
    // appears once.
    virtual std::vector<int> VisualOrder(const StyledChar* line, int count) const = 0;
};

}  // namespace engine
