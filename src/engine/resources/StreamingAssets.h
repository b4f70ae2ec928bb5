#pragma once
// Reads shipped files from the streaming-assets folder of the content root.

#include <string>

namespace engine {

class StreamingAssets {
public:
    // The file's text; when it cannot be read, logs "error : " + path and
    // answers the empty text.
    static std::string ReadText(const std::string& relativePath);
    static bool Exists(const std::string& relativePath);
    static std::string FullPath(const std::string& relativePath);
};

}  // namespace engine
