// DebugConfig.json: any text gives three switches, and the switches written
// back read as themselves.

#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "economy/DebugConfig.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    DebugConfig config = DebugConfig::FromText(text, "DebugConfig.json");
    DebugConfig back = DebugConfig::FromText(config.ToJson(), "written");
    FUZZ_CHECK(back.isWzForceOpen == config.isWzForceOpen);
    FUZZ_CHECK(back.isRateForceOpen == config.isRateForceOpen);
    FUZZ_CHECK(back.isTestForceBtn == config.isTestForceBtn);
    return 0;
}
