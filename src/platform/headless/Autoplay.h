#pragma once
// --autoplay N: a bot plays N levels through the real game loop and prints a
// progress line per level and, at the end, one JSON summary on one line:
//   {"levels_won":N,"crashes":c,"retries":r,"zuanShi":z,"jinBi":j,
//    "orders":{"red":..,"yellow":..,"green":..,"gray":..},"events":{name:count,..},
//    "frames":f,"wall_seconds":w,"fps":x, ...}
// After every won level's rewards the app goes to the background and back,
// which saves the record, so a run leaves a trail of saves; each is announced
//   autoplay: saving <digest>   (before the write)
//   autoplay: saved <digest>    (after it)
// with the digest of the stored record text (RecordDigest). The run ends the
// way the engine quits (saving) once the N-th level's rewards are over and
// the next level is built. The same seed gives the same summary on a new
// data folder, wall time and frames per second aside.

#include <cstdint>
#include <string>

#include "platform/headless/LaunchOptions.h"

// The exit code: 0 when N levels were won, 1 when the run could not start or
// got stuck (the summary is printed all the same).
int AutoplayMain(const LaunchOptions& options);

// FNV-1a (64 bits) of a stored record text, as the save lines print it.
uint64_t RecordDigest(const std::string& localDataText);

// The wall clock a run on a new record starts from (UTC, fixed offset 0), so
// that runs agree whatever the day and the machine's time zone.
inline constexpr int64_t kAutoplayStartUtcMillis = 1717405200000;  // 2024-06-03 09:00
