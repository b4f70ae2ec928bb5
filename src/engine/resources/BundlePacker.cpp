/*
 * Gathers the .json files under a folder, checks that each one parses to a JSON object, and writes
 * them with libzip into one archive. Pack works in stages: list, sort, read and check, write a
 * temporary archive, rename it over the output. The list of Source records carries the files
 * through these stages. The output is not replaced before the last stage, so an earlier error
 * leaves it as it was.
 */
#include "engine/resources/BundlePacker.h"

#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

namespace engine {

namespace {
// Entries carry a fixed time (2020-01-01), not the build's clock, so identical
// sources give identical bytes.
constexpr time_t kEntryTime = 1577836800;

struct Source {
    std::string entry;
    std::filesystem::path file;
    std::string bytes;
};

BundlePackResult Fail(std::string message) {
    return BundlePackResult{false, 0, std::move(message)};
}
}  // namespace

BundlePackResult BundlePacker::Pack(const std::filesystem::path& sourceDir,
                                    const std::filesystem::path& outputFile) {
    std::error_code ec;
    std::vector<Source> sources;
    if (std::filesystem::is_directory(sourceDir, ec)) {
        for (auto it = std::filesystem::recursive_directory_iterator(sourceDir, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
            // generic_string uses forward slashes whatever the platform, giving
            // "pieces/Post.json". The bytes are filled in after sorting.
            sources.push_back(
                {std::filesystem::relative(it->path(), sourceDir, ec).generic_string(), it->path(), ""});
        }
        if (ec) return Fail("cannot list " + sourceDir.string() + ": " + ec.message());
    }
    if (sources.empty()) {
        std::filesystem::remove(outputFile, ec);
        return BundlePackResult{true, 0, "no templates in " + sourceDir.string() + "; no bundle"};
    }
    // Directory order differs between file systems; sorted entries keep the
    // archive the same wherever it is built.
    std::sort(sources.begin(), sources.end(),
              [](const Source& a, const Source& b) { return a.entry < b.entry; });

    for (Source& s : sources) {
        std::ifstream in(s.file, std::ios::binary);
        if (!in) return Fail("cannot read " + s.file.string());
        std::ostringstream ss;
        ss << in.rdbuf();
        s.bytes = ss.str();
        try {
            // The last argument allows comments, as Template::FromText does. The parsed value
            // serves only as a check; the archive gets the file's own bytes, comments included.
            auto parsed = nlohmann::ordered_json::parse(s.bytes, nullptr, true, true);
            if (!parsed.is_object()) return Fail(s.file.string() + ": a template is a JSON object");
        } catch (const nlohmann::json::exception& e) {
            return Fail(s.file.string() + ": malformed JSON: " + e.what());
        }
    }

    // ec is not checked: a bare file name has an empty parent and needs no folder, and a folder
    // that could not be made lets the archive steps below fail.
    std::filesystem::create_directories(outputFile.parent_path(), ec);
    std::filesystem::path temp = outputFile;
    // The process id keeps two packers apart, as in "x.zip.tmp4242". Staying in the output's
    // folder lets the rename replace the file without a copy.
    temp += ".tmp" + std::to_string(getpid());
    int error = 0;
    zip_t* z = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z) return Fail("cannot create " + temp.string());
    for (const Source& s : sources) {
        // The buffers stay alive in `sources` until zip_close has written them.
        zip_source_t* src = zip_source_buffer(z, s.bytes.data(), s.bytes.size(), 0);
        zip_int64_t index = src ? zip_file_add(z, s.entry.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // zip_file_add takes ownership of src only when it succeeds, so a failed add must free
            // it here.
            if (src) zip_source_free(src);
            // The text belongs to z, so it is copied before zip_discard frees it.
            std::string why = zip_strerror(z);
            zip_discard(z);
            std::filesystem::remove(temp, ec);
            return Fail("cannot add " + s.entry + ": " + why);
        }
        zip_file_set_mtime(z, static_cast<zip_uint64_t>(index), kEntryTime, 0);
    }
    if (zip_close(z) != 0) {
        std::string why = zip_strerror(z);
        // A failed zip_close leaves the archive open, so it still has to be discarded.
        zip_discard(z);
        std::filesystem::remove(temp, ec);
        return Fail("cannot write " + outputFile.string() + ": " + why);
    }
    std::filesystem::rename(temp, outputFile, ec);
    if (ec) {
        // Copied first because remove overwrites ec.
        std::string why = ec.message();
        std::filesystem::remove(temp, ec);
        return Fail("cannot move the bundle to " + outputFile.string() + ": " + why);
    }
    return BundlePackResult{true, static_cast<int>(sources.size()),
                            std::to_string(sources.size()) + " templates -> " + outputFile.string()};
}

}  // namespace engine
