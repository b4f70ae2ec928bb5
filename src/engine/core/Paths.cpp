/*
 * Holds the two root directories in function-local statics, built on first use and overwritten in
 * place by the setters. The getters return references to those statics, so a reference already
 * held shows a later change.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::filesystem::path& ContentDir() {
    static std::filesystem::path dir = SLOTDRIFT_CONTENT_DIR;
    return dir;
}
std::filesystem::path& DataDirectory() {
    // The environment is consulted once, on the first access, even when that access is SetDataDir.
    static std::filesystem::path dir = Paths::DefaultDataDir();
    return dir;
}
}  // namespace

const std::filesystem::path& Paths::ContentRoot() {
    return ContentDir();
}
void Paths::SetContentRoot(const std::filesystem::path& dir) {
    ContentDir() = dir;
}
const std::filesystem::path& Paths::DataDir() {
    return DataDirectory();
}
void Paths::SetDataDir(const std::filesystem::path& dir) {
    DataDirectory() = dir;
}

std::filesystem::path Paths::DefaultDataDir() {
    // An empty variable counts as unset. With neither variable, the result is relative to the
    // working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "slotdrift";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "slotdrift";
    return std::filesystem::path(".slotdrift");
}

bool Paths::EnsureDataDir() {
    std::error_code ec;
    // A directory that already exists leaves ec clear, so repeated calls succeed.
    std::filesystem::create_directories(DataDir(), ec);
    if (ec) {
        Log::Error("cannot create the data directory " + DataDir().string() + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace engine
