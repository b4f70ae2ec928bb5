#pragma once
// Packs a folder of JSON templates into a bundle archive (the build runs it
// through tools/pack_bundle). Entries are named by their path inside the folder
// ("Level1.json", "pieces/Post.json").

#include <filesystem>
#include <string>

namespace engine {

struct BundlePackResult {
    bool ok = false;
    int entries = 0;  // templates written; 0 means no bundle was made
    std::string message;
};

class BundlePacker {
public:
    // Every *.json file under `sourceDir` (other files are skipped) is checked
    // to be valid JSON and stored. A missing or empty folder is not an error: it
    // makes no bundle and removes a stale one. A malformed file fails the pack
    // and leaves the previous bundle untouched. The archive is written to a
    // temporary file and renamed into place, with fixed time stamps, so two
    // builds packing the same sources at once produce the same bytes safely.
    static BundlePackResult Pack(const std::filesystem::path& sourceDir,
                                 const std::filesystem::path& outputFile);
};

}  // namespace engine
