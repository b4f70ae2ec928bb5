// The game binary run in a child process, as a player's shell would run it:
// its output read through a pipe, its end status waited for.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct Child {
    pid_t pid = -1;
    int out = -1;  // the read end of the child's output
};

struct SpawnOptions {
    bool withStderr = true;        // stderr into the same pipe as stdout; false: /dev/null
    std::filesystem::path tmpDir;  // TMPDIR for the child, when not empty
};

// Starts the game binary with `args`; pid -1 when no pipe could be made.
Child SpawnGame(const std::vector<std::string>& args, const SpawnOptions& options = {});

// Everything the child writes until it closes its end.
std::string ReadAll(int fd);

// What the child writes until `marker` has appeared or `limit` has passed.
std::string ReadUntil(int fd, const std::string& marker, std::chrono::milliseconds limit);

// The child's wait status (WIFEXITED and the like read it).
int WaitFor(pid_t pid);

struct Finished {
    int status = -1;
    std::string out;
};

// Runs the game to its end and keeps what it wrote.
Finished RunToEnd(const std::vector<std::string>& args, const SpawnOptions& options = {});

}  // namespace testsupport
