#pragma once
// TERM, INT and HUP end a run the way quitting does: the loop that runs the
// frames sees the signal at its next frame, saves, prints its summary line and
// exits with 128 + the signal's number, as a shell reports a killed command.
// SIGPIPE is ignored: a reader that goes away (`slotdrift ... | head -1`) is
// noticed as a failed write, and the run ends after saving instead of dying.
//
//   QuitSignals::Install();
//   while (...) { if (QuitSignals::Caught()) break; ... }
//   return QuitSignals::Caught() ? QuitSignals::ExitCode() : 0;

#include <string>

class QuitSignals {
public:
    static void Install();
    // The signal that asked the run to end, 0 while none has.
    static int Caught();
    static int ExitCode() { return 128 + Caught(); }
    static std::string Name();  // "SIGTERM", ...
    // Ask to quit as if a signal had come (tests).
    static void Raise(int signal);
    static void Reset();
};
