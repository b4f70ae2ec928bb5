#pragma once
// One running game per data folder. Two processes saving the same store
// would each overwrite the other's progress at every save (the last writer
// wins), so a run takes an advisory lock (flock) on a file in the folder for
// as long as it lives, and a second run on the folder is told who holds it.
// The kernel drops the lock when the holder exits, however it ends, so a
// killed run never leaves the folder locked.
//
//   std::string why;
//   auto lock = engine::DataDirLock::Acquire(dir, why);
//   if (!lock) { fprintf(stderr, "%s\n", why.c_str()); return 2; }

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class DataDirLock {
public:
    static constexpr const char* kFileName = "instance.lock";

    // The folder's lock, or null with `why` naming the folder and the process
    // that holds it. A folder where no lock can be taken at all (read-only)
    // gives a lock that holds nothing, with the reason in `why` as a warning.
    // Within one process the same folder's lock is shared, so sessions that
    // follow one another (tests, replays) never lock themselves out.
    static std::shared_ptr<DataDirLock> Acquire(const std::filesystem::path& dir, std::string& why);

    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

private:
    DataDirLock(int fd, std::filesystem::path dir) : fd(fd), dir(std::move(dir)) {}
    int fd;
    std::filesystem::path dir;
};

}  // namespace engine
