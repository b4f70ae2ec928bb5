// The game binary. Headless runs advance virtual time at 60 frames a second;
// the desktop front end replaces the loop with its window.

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "platform/headless/GameSession.h"
#include "platform/headless/HeadlessMain.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return HeadlessMain(args);
}
