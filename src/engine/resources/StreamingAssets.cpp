/*
 * Resolves names against the streaming-assets root and reads whole files in binary mode, so line
 * endings come back unchanged.
 */
#include "engine/resources/StreamingAssets.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine {

std::string StreamingAssets::FullPath(const std::string& relativePath) {
    return (Paths::StreamingAssets() / relativePath).string();
}

bool StreamingAssets::Exists(const std::string& relativePath) {
    std::error_code ec;
    return std::filesystem::is_regular_file(Paths::StreamingAssets() / relativePath, ec);
}

std::string StreamingAssets::ReadText(const std::string& relativePath) {
    std::string path = FullPath(relativePath);
    std::ifstream in(path, std::ios::binary);
    // On Linux a directory can open as a stream, so the file type is checked too. An empty file
    // also gives "", but without a log.
    if (!in || !std::filesystem::is_regular_file(path)) {
        Log::Error("error : " + path);
        return "";
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace engine
