#pragma once
// A small crash-reporting client. Start installs handlers for the fatal
// signals; when one arrives the handler writes a plain-text report (application
// id, signal, UTC time, backtrace) to "crash_report.txt" in the given folder,
// then lets the signal end the process as it would have. Nothing is sent
// anywhere. The next Start finds the report, logs where it is and moves it to
// "crash_report.previous.txt" so it is announced once.

#include <filesystem>
#include <string>

namespace engine {

class CrashReporter {
public:
    // Idempotent: a second Start only updates the id and folder. Answers false
    // (and logs why) when the handlers could not be installed.
    static bool Start(const std::string& appId, const std::filesystem::path& folder);
    // Restores the previous handlers (tests).
    static void Stop();
    static bool Started();

    static constexpr const char* ReportName = "crash_report.txt";
    static constexpr const char* PreviousName = "crash_report.previous.txt";
};

}  // namespace engine
