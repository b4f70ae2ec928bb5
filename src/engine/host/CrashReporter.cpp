/*
 * Records fatal signals in a text file and points to that file on the next start. Start copies the
 * id and path into static buffers, moves a leftover report aside and installs OnFatalSignal,
 * keeping the earlier actions in gPrevious. The handler writes the report through raw descriptors,
 * restores the earlier action and raises the signal again. The old report must be moved before the
 * handlers are first installed, because a new crash truncates the file.
 */
#include "engine/host/CrashReporter.h"

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define SD_HAS_BACKTRACE 1
#endif
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Everything the handler needs is prepared up front: it may only use
// async-signal-safe calls, so no allocation and no formatting library there.
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);
// Runs parallel to kSignals: the same index gives a signal and the action it had before.
struct sigaction gPrevious[kSignalCount];
char gReportPath[4096];
char gAppId[128];
bool gStarted = false;
#ifndef __EMSCRIPTEN__
// The handler needs a stack of its own, since after an overflow the normal one has no room left.
char gAltStack[64 * 1024];
#endif

void WriteText(int fd, const char* text) {
    size_t n = std::strlen(text);
    while (n > 0) {
        // write may take only part of the text, so the loop goes on with the rest. An error ends
        // it quietly, as the handler has nowhere to report one.
        ssize_t w = ::write(fd, text, n);
        if (w <= 0) return;
        text += w;
        n -= static_cast<size_t>(w);
    }
}

// Fills buf from the end backwards: for -42, '2' goes to index 30, '4' to 29 and '-' to 28, and
// the text is written from there.
void WriteNumber(int fd, long long value) {
    char buf[32];
    int i = sizeof buf - 1;
    buf[i] = '\0';
    bool negative = value < 0;
    // Negating as unsigned also works for the smallest long long, whose positive value does not
    // fit the signed type.
    unsigned long long v = negative ? 0ull - static_cast<unsigned long long>(value) : value;
    do {
        buf[--i] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v && i > 1);
    if (negative) buf[--i] = '-';
    WriteText(fd, buf + i);
}

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGABRT:
            return "SIGABRT";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGBUS:
            return "SIGBUS";
    }
    return "signal";
}

// A signal is blocked while its handler runs, so the one raised at the end waits until this
// function returns and then meets the restored action. That happens even when the report file
// cannot be opened.
void OnFatalSignal(int sig) {
    int fd = ::open(gReportPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        WriteText(fd, "app: ");
        WriteText(fd, gAppId);
        WriteText(fd, "\nsignal: ");
        WriteText(fd, SignalName(sig));
        WriteText(fd, " (");
        WriteNumber(fd, sig);
        WriteText(fd, ")\ntime: ");
        WriteNumber(fd, static_cast<long long>(::time(nullptr)));
        WriteText(fd, " (seconds since 1970-01-01 UTC)\nbacktrace:\n");
#ifdef SD_HAS_BACKTRACE
        void* frames[64];
        // backtrace_symbols_fd, used on the result, writes straight to the descriptor, whereas
        // backtrace_symbols would allocate.
        int n = ::backtrace(frames, 64);
        ::backtrace_symbols_fd(frames, n, fd);
#else
        WriteText(fd, "(none on this platform)\n");
#endif
        ::close(fd);
    }
    // Hand the signal back to whoever had it (usually the default action), so
    // the process still dies with the same signal and exit status.
    for (int i = 0; i < kSignalCount; ++i)
        if (kSignals[i] == sig) ::sigaction(sig, &gPrevious[i], nullptr);
    ::raise(sig);
}

void AnnouncePreviousReport(const std::filesystem::path& folder) {
    std::error_code ec;
    auto report = folder / CrashReporter::ReportName;
    if (!std::filesystem::exists(report, ec)) return;
    auto previous = folder / CrashReporter::PreviousName;
    // If the rename fails, the report keeps its name, the warning gives that path, and the next
    // Start announces it again.
    std::filesystem::rename(report, previous, ec);
    Log::Warning("CrashReporter: the last run crashed; its report is at " +
                 (ec ? report : previous).string());
}
}  // namespace

bool CrashReporter::Start(const std::string& appId, const std::filesystem::path& folder) {
    std::string path = (folder / ReportName).string();
    // Equal size is refused too, because the terminating zero needs a byte: 4095 characters is the
    // longest path. Returning here leaves the earlier id and path in place.
    if (path.size() >= sizeof gReportPath) {
        Log::Error("CrashReporter: report path too long: " + path);
        return false;
    }
    std::snprintf(gAppId, sizeof gAppId, "%s", appId.c_str());
    std::snprintf(gReportPath, sizeof gReportPath, "%s", path.c_str());
    AnnouncePreviousReport(folder);
    // Installing twice would save OnFatalSignal itself in gPrevious, and the handler would then
    // hand the signal back to itself.
    if (gStarted) return true;

        // backtrace() loads libgcc on first use, which is not safe inside a handler.
#ifdef SD_HAS_BACKTRACE
    void* warm[1];
    ::backtrace(warm, 1);
#endif

#ifndef __EMSCRIPTEN__  // WebAssembly has no signal stacks (a trap ends the module, not a signal)
    stack_t ss{};
    ss.ss_sp = gAltStack;
    ss.ss_size = sizeof gAltStack;
    ::sigaltstack(&ss, nullptr);  // a stack overflow still gets a report
#endif

    struct sigaction sa {};
    sa.sa_handler = OnFatalSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_ONSTACK;
    for (int i = 0; i < kSignalCount; ++i) {
        if (::sigaction(kSignals[i], &sa, &gPrevious[i]) != 0) {
            Log::Error(std::string("CrashReporter: cannot handle ") + SignalName(kSignals[i]));
            // Undo the handlers already set, so a failure at index 2 puts back 0 and 1.
            for (int j = 0; j < i; ++j) ::sigaction(kSignals[j], &gPrevious[j], nullptr);
            return false;
        }
    }
    gStarted = true;
    Log::Info("CrashReporter: started for " + appId);
    return true;
}

void CrashReporter::Stop() {
    // gPrevious holds actions worth restoring only after a successful Start.
    if (!gStarted) return;
    for (int i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &gPrevious[i], nullptr);
    gStarted = false;
}

bool CrashReporter::Started() {
    return gStarted;
}

}  // namespace engine
