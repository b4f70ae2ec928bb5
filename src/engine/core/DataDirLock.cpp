#include "engine/core/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

namespace engine {

namespace {

std::mutex mutex;
// The folders this process holds, by their canonical path.
std::map<std::filesystem::path, std::weak_ptr<DataDirLock>>& Held() {
    static std::map<std::filesystem::path, std::weak_ptr<DataDirLock>> held;
    return held;
}

std::string HolderText(int fd) {
    char buffer[64] = {};
    ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    std::string text = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    for (char c : text)
        if (c < '0' || c > '9') return "another process";
    return text.empty() ? "another process" : "process " + text;
}

}  // namespace

std::shared_ptr<DataDirLock> DataDirLock::Acquire(const std::filesystem::path& dir, std::string& why) {
    std::error_code ec;
    std::filesystem::path key = std::filesystem::weakly_canonical(dir, ec);
    if (ec) key = dir;
    std::lock_guard<std::mutex> guard(mutex);
    if (auto held = Held()[key].lock()) return held;

    const std::filesystem::path file = key / kFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A folder that cannot hold the lock file (read-only, say) cannot hold
        // a save either; the run goes on unlocked and its saves report themselves.
        why = "cannot lock the data folder " + dir.string() + ": " + file.string() + ": " +
              std::strerror(errno) + "; running without the lock";
        std::shared_ptr<DataDirLock> unlocked(new DataDirLock(-1, key));
        Held()[key] = unlocked;
        return unlocked;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        if (err == EWOULDBLOCK) {
            why = "the data folder " + dir.string() + " is in use by " + HolderText(fd) +
                  "; only one game runs on a data folder at a time (give this one another --data-dir)";
            ::close(fd);
            return nullptr;
        }
        why = "cannot lock the data folder " + dir.string() + ": " + std::strerror(err) +
              "; running without the lock";
        std::shared_ptr<DataDirLock> unlocked(new DataDirLock(fd, key));
        Held()[key] = unlocked;
        return unlocked;
    }
    // Who holds it, for the message a second run shows.
    std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // The lock holds without the note; only the message would say less.
    }
    std::shared_ptr<DataDirLock> lock(new DataDirLock(fd, key));
    Held()[key] = lock;
    return lock;
}

DataDirLock::~DataDirLock() {
    std::lock_guard<std::mutex> guard(mutex);
    auto it = Held().find(dir);
    if (it != Held().end() && it->second.expired()) Held().erase(it);
    // Closing the descriptor releases the lock; the file stays for the next run.
    if (fd >= 0) ::close(fd);
}

}  // namespace engine
