#pragma once
// A bundle: a zip archive of templates shipped under
// StreamingAssets/AssetBundle/<name> and opened on demand. An archive object is
// used from one thread at a time (thread-compatible); two threads use two
// objects. Templates loaded from it keep working after Close.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/Template.h"

struct zip;

namespace engine {

class BundleArchive {
public:
    // Entries larger than this are refused rather than allocated: a damaged
    // directory can claim any size.
    static constexpr uint64_t kMaxEntryBytes = 64ull << 20;

    BundleArchive() = default;
    ~BundleArchive();
    BundleArchive(BundleArchive&& other) noexcept;
    BundleArchive& operator=(BundleArchive&& other) noexcept;
    BundleArchive(const BundleArchive&) = delete;
    BundleArchive& operator=(const BundleArchive&) = delete;

    // StreamingAssets/AssetBundle/<bundleName> under the content root.
    static std::filesystem::path PathFor(const std::string& bundleName);

    // Closes what was open, then opens `file`; false with a logged error when it
    // is missing or not a readable zip archive.
    bool Open(const std::filesystem::path& file);
    bool IsOpen() const { return archive != nullptr; }
    void Close();
    const std::filesystem::path& FilePath() const { return path; }

    // Entry names in archive order ("Level1.json", "pieces/Post.json").
    std::vector<std::string> Entries() const;
    bool HasEntry(const std::string& entry) const;
    // The entry's bytes; nullopt with a logged error when it is missing or damaged.
    std::optional<std::string> ReadEntry(const std::string& entry) const;

    // The template in entry "<assetName>.json", parsed once per opening;
    // nullptr with a logged error when missing or malformed.
    std::shared_ptr<Template> LoadTemplate(const std::string& assetName);

private:
    std::string Describe(const std::string& entry) const;

    ::zip* archive = nullptr;
    std::filesystem::path path;
    std::map<std::string, std::shared_ptr<Template>> loaded;
};

}  // namespace engine
