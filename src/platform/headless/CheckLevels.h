#pragma once

#include "platform/headless/LaunchOptions.h"

// --check-levels: plays every level through the real game code in virtual
// time and proves it can be won, and not without aiming. The exit code of the
// process: 0 when every level passes.
int CheckLevelsMain(const LaunchOptions& options);
