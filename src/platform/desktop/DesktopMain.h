#pragma once

#include <string>
#include <vector>

// Runs the game in an SDL2 window with OpenGL and sound; the process exit code.
int DesktopMain(const std::vector<std::string>& args);
