/*
 * Maps names relative to the data directory to full paths, then checks, reads or replaces whole
 * files there. Exists, ReadText and WriteText call Resolve first and return false on its empty
 * path, so a refused name never reaches the disk. The filesystem queries use the error_code
 * overloads, so a failing one gives false instead of throwing.
 */
#include "util/PersistentFiles.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/AtomicFile.h"
#include "engine/core/Paths.h"

std::filesystem::path PersistentFiles::Resolve(const std::string& relative) {
    std::filesystem::path p(relative);
    bool unsafe = relative.empty() || p.is_absolute() || relative.find('\0') != std::string::npos;
    // Whole path components are compared, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : p)
        if (part == "..") unsafe = true;
    if (unsafe || p.filename().empty()) {
        engine::Log::Error("Util: refusing the persistent file name \"" + relative +
                           "\": it must be a file name inside the data directory");
        return {};
    }
    return engine::Paths::DataDir() / p;
}

bool PersistentFiles::Exists(const std::string& relative) {
    std::filesystem::path full = Resolve(relative);
    std::error_code ec;
    return !full.empty() && std::filesystem::is_regular_file(full, ec);
}

bool PersistentFiles::ReadText(const std::string& relative, std::string& text) {
    std::filesystem::path full = Resolve(relative);
    if (full.empty()) return false;
    std::error_code ec;
    std::ifstream in(full, std::ios::binary);
    if (!in || !std::filesystem::is_regular_file(full, ec)) {
        engine::Log::Error("Util: cannot read " + full.string());
        return false;
    }
    std::ostringstream s;
    // An empty file sets failbit on s, but s.str() is still "", so the read succeeds with empty
    // text.
    s << in.rdbuf();
    text = s.str();
    return true;
}

bool PersistentFiles::WriteText(const std::string& relative, const std::string& text) {
    std::filesystem::path full = Resolve(relative);
    if (full.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(full.parent_path(), ec);
    return engine::AtomicWriteFile(full, text);
}
