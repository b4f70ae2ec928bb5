#pragma once
// --level-shots DIR: every level drawn from the game's camera by the real
// renderer, one picture DIR/Level<N>.png each, for the designers' contact
// sheet (tools/levels/contact_sheet.py). A line "N X" in DIR/aims.txt holds
// the finger at UI x X on level N, so the picture shows that aim's trail.

#include <string>

#include "platform/headless/LaunchOptions.h"

int LevelShotsMain(const std::string& dir, const LaunchOptions& options, int width, int height);
