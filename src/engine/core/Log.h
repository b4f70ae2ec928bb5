#pragma once
// The engine log: three levels, one process-wide sink chain. Tests attach a
// LogCapture to read what the game wrote; the default sink prints to stderr.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Lowest level the stderr sink prints (captures see everything).
    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);

    using Sink = std::function<void(const LogEntry&)>;
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Records every line written while it lives. Thread-safe: host callbacks may log
// from their own threads.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    bool Contains(std::string_view text) const;  // any line containing text
    bool Has(std::string_view exactLine) const;  // a line equal to exactLine
    int Count(std::string_view exactLine) const;
    void Clear();

private:
    int sinkId = 0;
    mutable std::mutex mutex;
    std::vector<LogEntry> entries;
};

}  // namespace engine
