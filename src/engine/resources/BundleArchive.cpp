/*
 * Serves templates out of a zip opened read-only through libzip. Open sets the handle that lookups
 * and reads depend on, and Close discards it along with the template cache. LoadTemplate tries
 * that cache first, then has ReadEntry fetch and verify the bytes before Template parses them. On
 * a closed archive, Entries and HasEntry quietly answer empty and false, while ReadEntry logs an
 * error.
 */
#include "engine/resources/BundleArchive.h"

#include <zip.h>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine {

BundleArchive::~BundleArchive() {
    Close();
}

BundleArchive::BundleArchive(BundleArchive&& other) noexcept
    : archive(other.archive), path(std::move(other.path)), loaded(std::move(other.loaded)) {
    // Two owners of one handle would discard it twice; once nulled, the source's destructor finds
    // nothing to close.
    other.archive = nullptr;
}

BundleArchive& BundleArchive::operator=(BundleArchive&& other) noexcept {
    if (this != &other) {
        // Releases the handle held so far, which the next line would otherwise leak; the
        // self-check above keeps this from closing the archive being moved.
        Close();
        archive = other.archive;
        path = std::move(other.path);
        loaded = std::move(other.loaded);
        other.archive = nullptr;
    }
    return *this;
}

std::filesystem::path BundleArchive::PathFor(const std::string& bundleName) {
    return Paths::StreamingAssets() / "AssetBundle" / bundleName;
}

bool BundleArchive::Open(const std::filesystem::path& file) {
    Close();
    // Set before the checks, so after a failed Open FilePath names the file that was refused,
    // while IsOpen is false.
    path = file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Error("bundle " + file.string() + ": no such file");
        return false;
    }
    int error = 0;
    // ZIP_CHECKCONS makes libzip compare the central directory with the local
    // headers, so a truncated or patched file fails here, not on a later read.
    zip_t* z = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!z) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        Log::Error("bundle " + file.string() + ": cannot open: " + zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return false;
    }
    archive = z;
    return true;
}

void BundleArchive::Close() {
    if (archive) zip_discard(archive);  // read-only: nothing to write back
    archive = nullptr;
    // Templates are cached by asset name alone, so entries left here would be returned for the
    // next file opened.
    loaded.clear();
}

std::vector<std::string> BundleArchive::Entries() const {
    std::vector<std::string> out;
    if (!archive) return out;
    zip_int64_t n = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < n; ++i)
        if (const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS))
            out.emplace_back(name);
    return out;
}

bool BundleArchive::HasEntry(const std::string& entry) const {
    return archive && zip_name_locate(archive, entry.c_str(), ZIP_FL_ENC_GUESS) >= 0;
}

std::string BundleArchive::Describe(const std::string& entry) const {
    return "bundle " + path.string() + " entry " + entry;
}

std::optional<std::string> BundleArchive::ReadEntry(const std::string& entry) const {
    if (!archive) {
        Log::Error(Describe(entry) + ": the bundle is not open");
        return std::nullopt;
    }
    zip_int64_t index = zip_name_locate(archive, entry.c_str(), ZIP_FL_ENC_GUESS);
    if (index < 0) {
        Log::Error(Describe(entry) + ": no such entry");
        return std::nullopt;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    // A successful stat may still lack the size, so its valid bit is tested before st.size is
    // used.
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_SIZE)) {
        Log::Error(Describe(entry) + ": cannot read its size: " + zip_strerror(archive));
        return std::nullopt;
    }
    if (st.size > kMaxEntryBytes) {
        Log::Error(Describe(entry) + ": " + std::to_string(st.size) +
                   " bytes is more than a bundle entry may hold");
        return std::nullopt;
    }
    zip_file_t* f = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    if (!f) {
        Log::Error(Describe(entry) + ": cannot open: " + zip_strerror(archive));
        return std::nullopt;
    }
    std::string data(static_cast<size_t>(st.size), '\0');
    zip_uint64_t done = 0;
    bool ok = true;
    // libzip checks the CRC when the last byte has been read, so damaged data
    // shows up as a failed read here.
    while (done < st.size) {
        // A read may return fewer bytes than asked: for a 10-byte entry, 6 bytes first leave a
        // second call for 4 at offset 6.
        zip_int64_t n = zip_fread(f, data.data() + done, st.size - done);
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<zip_uint64_t>(n);
    }
    if (ok) {
        // Runs for an empty entry too, where the loop above read nothing.
        char extra;
        if (zip_fread(f, &extra, 1) != 0) ok = false;  // longer than its directory entry, or CRC failure
    }
    // Copied before zip_fclose, which frees the error text along with `f`.
    std::string why = ok ? "" : zip_file_strerror(f);
    zip_fclose(f);
    if (!ok) {
        Log::Error(Describe(entry) + ": damaged: " + why);
        return std::nullopt;
    }
    return data;
}

std::shared_ptr<Template> BundleArchive::LoadTemplate(const std::string& assetName) {
    if (auto it = loaded.find(assetName); it != loaded.end()) return it->second;
    std::string entry = assetName + ".json";
    std::optional<std::string> bytes = ReadEntry(entry);
    if (!bytes) return nullptr;
    std::shared_ptr<Template> t = Template::FromText(*bytes, (path / entry).string());
    // Only successes are cached, so a failed name is looked up and read again on the next call.
    if (t) loaded.emplace(assetName, t);
    return t;
}

}  // namespace engine
