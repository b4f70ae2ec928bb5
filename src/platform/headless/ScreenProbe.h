#pragma once
// Where things are on screen, for the drivers that act as a player's finger
// (the scripted replay runs, the browser page's test probe): a UI object
// found by the end of its path, the pixel at its centre, the pixel that
// steers to a UI-root x. Pixels are the game's (origin bottom-left).

#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace ScreenProbe {

// The first active object whose path ends with `path` ("Panel/btnClaim"
// matches "UIDiamond_61/Panel/btnClaim"), searching the roots in order;
// nullptr for an empty path or when none is active.
engine::GameObject* FindActive(const std::string& path);

// The pixel at the centre of a UI object's rectangle; none when `go` is null
// or has no RectTransform.
std::optional<engine::Vector2> CentrePixel(const engine::GameObject* go);

// The pixel half-way up the screen whose UI-root x is `uiX` (the middle of the
// screen when the UI root cannot map it).
engine::Vector2 AimPixel(float uiX);

}  // namespace ScreenProbe
