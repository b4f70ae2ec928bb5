#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::string_view kTempMarker = ".tmp-";

std::string ErrnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool WriteImpl(const std::filesystem::path& path, std::string_view bytes, std::string& reason) {
    if (path.filename().empty()) {
        reason = "no file name";
        return false;
    }
    std::filesystem::path dir = path.parent_path();
    if (dir.empty()) dir = ".";
    std::string pattern = (dir / path.filename()).string() + std::string(kTempMarker) + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        reason = ErrnoText("create temporary");
        return false;
    }
    const char* temp = name.data();
    bool ok = WriteAll(fd, bytes);
    if (!ok) reason = ErrnoText("write");
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        reason = ErrnoText("fsync");
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        reason = ErrnoText("close");
    }
    if (ok && ::rename(temp, path.c_str()) != 0) {
        ok = false;
        reason = ErrnoText("rename");
    }
    if (!ok) {
        ::unlink(temp);
        return false;
    }
    // The directory is not synced: the rename is atomic on its own, so after a
    // crash or power loss the file holds the old or the new bytes, never a mix.
    // Syncing it would only make the newest save survive a power cut, at the
    // price of doubling the cost of every save.
    return true;
}

}  // namespace

bool AtomicWriteFile(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    std::string reason;
    if (WriteImpl(path, bytes, reason)) return true;
    if (error)
        *error = reason;
    else
        Log::Error("cannot write " + path.string() + ": " + reason);
    return false;
}

int RemoveStaleTempFiles(const std::filesystem::path& path) {
    std::filesystem::path dir = path.parent_path();
    if (dir.empty()) dir = ".";
    const std::string prefix = path.filename().string() + std::string(kTempMarker);
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // mkostemp's suffix is exactly six characters; anything else is not ours.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::error_code rm;
        if (std::filesystem::remove(it->path(), rm)) ++removed;
    }
    return removed;
}

}  // namespace engine
