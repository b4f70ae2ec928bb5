/*
 * Runs the game binary with its output in a pipe and collects that output and the wait status.
 * SpawnGame forks and execs; the caller then reads the returned descriptor, closes it and waits
 * for the pid, which RunToEnd does in one call.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace testsupport {

Child SpawnGame(const std::vector<std::string>& args, const SpawnOptions& options) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        if (options.withStderr) {
            dup2(fds[1], STDERR_FILENO);
        } else {
            int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
        }
        close(fds[0]);
        close(fds[1]);
        if (!options.tmpDir.empty()) setenv("TMPDIR", options.tmpDir.c_str(), 1);
        // execv wants writable, null-terminated strings, so argv points into copies that live
        // until the exec.
        std::vector<std::string> copy = args;
        std::string bin = SLOTDRIFT_BINARY;
        std::vector<char*> argv{bin.data()};
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(bin.c_str(), argv.data());
        // Reached when the exec failed; _exit skips the exit handlers and buffers copied from the
        // parent.
        _exit(127);
    }
    // While the parent held this write end, ReadAll would not see the end of the output.
    close(fds[1]);
    return {pid, fds[0]};
}

std::string ReadAll(int fd) {
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
    return text;
}

std::string ReadUntil(int fd, const std::string& marker, std::chrono::milliseconds limit) {
    std::string text;
    auto deadline = std::chrono::steady_clock::now() + limit;
    char buf[4096];
    while (text.find(marker) == std::string::npos) {
        // Recomputed each round, so the limit covers the whole wait, not each read.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    return text;
}

int WaitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

Finished RunToEnd(const std::vector<std::string>& args, const SpawnOptions& options) {
    Child c = SpawnGame(args, options);
    Finished f;
    if (c.pid < 0) return f;
    // Read before waiting: a child blocked on a full pipe would not exit.
    f.out = ReadAll(c.out);
    close(c.out);
    f.status = WaitFor(c.pid);
    return f;
}

}  // namespace testsupport
