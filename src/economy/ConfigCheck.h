#pragma once
// The consistency conditions the economy rules rely on. A document that breaks
// one would make a rule look up a row that is not there; the boot reports each
// broken rule with its key and keeps the reward features off instead.

#include <vector>

#include "economy/ConfigProblem.h"
#include "economy/UIConfigData.h"

class ConfigCheck {
public:
    // Every broken rule, in table order; empty when the document is usable.
    static std::vector<ConfigProblem> Check(const UIConfigData& config);
};
