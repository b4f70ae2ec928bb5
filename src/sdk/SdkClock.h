#pragma once
// UTC milliseconds since 1970-01-01 as the SDK layer reads them: the running
// engine's wall clock (which tests can set), else the system clock.

#include <cstdint>

int64_t SdkUtcMillis();
