// The economy configuration document: parse, consistency rules, and the
// tables the boot keeps when only a rule is broken.

#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "economy/ConfigCheck.h"
#include "economy/MyUIJson.h"
#include "economy/UIConfigData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    MyUIJson::LoadFromText(text, "fuzz.json");

    UIConfigData config;
    std::vector<ConfigProblem> problems;
    if (UIConfigData::Parse(text, config, problems)) ConfigCheck::Check(config);

    // The number lists of the piece production rows are read from text too.
    std::vector<float> numbers;
    UIConfigData::ParseNumbers(text, numbers);
    float lo = 0, hi = 0;
    UIConfigData::ParseRange(text, lo, hi);
    return 0;
}
