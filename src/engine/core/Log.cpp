/*
 * Sends each log line to stderr and then to the registered sinks, in the order they were added.
 * One mutex guards the settings and the sink map and is held during delivery, so lines from
 * several threads don't interleave. LogCapture is a sink with its own mutex, taken inside the
 * log's.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    // Ids start at 1 and only grow, so a removed id doesn't come to mean another sink.
    int nextId = 1;
    LogLevel consoleLevel = LogLevel::Info;
    bool consoleEnabled = true;
};
// Built on first use, so logging from another file's static initialiser finds it ready.
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogEntry entry{level, std::string(text)};
    auto& s = State();
    // Sinks run under the lock so a capture that is being removed is never
    // called afterwards; sinks must not log themselves.
    std::lock_guard lock(s.mutex);
    if (s.consoleEnabled && static_cast<int>(level) >= static_cast<int>(s.consoleLevel))
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), entry.text.c_str());
    // The mutex isn't recursive, so a sink must not add or remove sinks either.
    for (auto& [id, sink] : s.sinks) sink(entry);
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = level;
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().consoleEnabled = enabled;
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

LogCapture::LogCapture() {
    sinkId = Log::AddSink([this](const LogEntry& e) {
        std::lock_guard lock(mutex);
        entries.push_back(e);
    });
}

LogCapture::~LogCapture() {
    // Waits for a Write in progress, so no thread can reach `entries` once the members are
    // destroyed.
    Log::RemoveSink(sinkId);
}

std::vector<LogEntry> LogCapture::Entries() const {
    std::lock_guard lock(mutex);
    return entries;
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard lock(mutex);
    for (auto& e : entries)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Has(std::string_view exactLine) const {
    // Takes no lock here because Count locks the same non-recursive mutex.
    return Count(exactLine) > 0;
}

int LogCapture::Count(std::string_view exactLine) const {
    std::lock_guard lock(mutex);
    int n = 0;
    for (auto& e : entries)
        if (e.text == exactLine) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex);
    entries.clear();
}

}  // namespace engine
