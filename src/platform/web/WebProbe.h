#pragma once
// What the page and the browser test read of a running game: a small JSON
// view of the state (level, balance, open screens, the data folder's writes)
// and where a named button or an aim lands on the canvas, in CSS pixels from
// its top-left corner, as a touch event carries it. The test taps with real
// touch events at those points; nothing here acts on the game.

namespace WebProbe {

// The page's status line ("running", "failed", "replayed").
void Started();
void Failed();
void ReplayFinished();

// The level is built and waits for the finger.
bool LevelStands();

}  // namespace WebProbe
