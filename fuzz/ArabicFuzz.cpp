// The Arabic line fixer over any text, including broken UTF-8 and rich-text
// tags cut anywhere, with every option.

#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "localization/ArabicLineFixer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text = fuzzsupport::Text(data, size);
    ArabicLineFixer::ChangeALBText2(text);
    for (bool tashkeel : {false, true})
        for (bool hindu : {false, true}) ArabicLineFixer::FixLine(text, tashkeel, hindu);
    return 0;
}
