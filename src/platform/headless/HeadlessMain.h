#pragma once

#include <string>
#include <vector>

// Runs the game without a window; the exit code of the process.
int HeadlessMain(const std::vector<std::string>& args);
