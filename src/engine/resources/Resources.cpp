/*
 * Turns extension-free names into files under the resources root and keeps the parsed templates in
 * one process-wide cache. Load, Exists and FindFile put the name through IsSafePath before they
 * touch the disk; Load then looks in the cache and parses on a miss, and Instantiate builds on
 * Load. ClearCache and CachedCount share the cache and its mutex with Load, while Exists and
 * FindFile ask the disk on each call.
 */
#include "engine/resources/Resources.h"

#include <mutex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine {

namespace {
struct Cache {
    std::mutex mutex;
    // Keyed by the full file path, so pointing the content root elsewhere
    // never serves a template of the old root.
    std::unordered_map<std::string, std::shared_ptr<Template>> templates;
};
Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Makes "pieces/Post.json" and "pieces/Post" one name, hence one cache key. A name that is just
// ".json" is left alone.
std::string StripJson(const std::string& path) {
    constexpr std::string_view ext = ".json";
    if (path.size() > ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0)
        return path.substr(0, path.size() - ext.size());
    return path;
}

std::filesystem::path TemplateFile(const std::string& path) {
    return Paths::ResourcesRoot() / (StripJson(path) + ".json");
}
}  // namespace

bool Resources::IsSafePath(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos || path.find('\\') != std::string::npos)
        return false;
    std::filesystem::path p(path);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Whole parts are compared, so "a..b" passes, while "a/../b" is refused even though it would
    // stay inside.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::shared_ptr<Template> Resources::Load(const std::string& path) {
    if (!IsSafePath(path)) {
        Log::Error("Resources.Load: refused the path \"" + path + "\" (must stay inside Resources/)");
        return nullptr;
    }
    std::filesystem::path file = TemplateFile(path);
    std::string key = file.string();
    Cache& cache = TheCache();
    // Held through the parse, and std::mutex is not recursive, so FromFile must not call Load.
    // Nested templates are loaded later, in Template::BuildNested, when this lock has been
    // released.
    std::lock_guard lock(cache.mutex);
    // A hit skips the disk, so a changed file is not seen until ClearCache.
    if (auto it = cache.templates.find(key); it != cache.templates.end()) return it->second;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Error("Resources.Load: no template \"" + path + "\" (" + key + ")");
        return nullptr;
    }
    // Failures are not cached: the file may be fixed while the game runs, and
    // asking again should report the problem again.
    std::shared_ptr<Template> t = Template::FromFile(file);
    if (t) cache.templates.emplace(key, t);
    return t;
}

GameObject* Resources::Instantiate(const std::string& path, Transform* parent) {
    std::shared_ptr<Template> t = Load(path);
    return t ? t->Instantiate(parent) : nullptr;
}

bool Resources::Exists(const std::string& path) {
    std::error_code ec;
    return IsSafePath(path) && std::filesystem::is_regular_file(TemplateFile(path), ec);
}

std::string Resources::FindFile(const std::string& path, const std::vector<std::string>& extensions) {
    if (!IsSafePath(path)) return "";
    std::filesystem::path base = Paths::ResourcesRoot() / path;
    for (const std::string& ext : extensions) {
        std::filesystem::path file = base;
        // += adds no separator, and "png" and ".png" both turn Post into Post.png. Earlier
        // extensions win.
        file += (!ext.empty() && ext[0] == '.') ? ext : "." + ext;
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file.string();
    }
    return "";
}

void Resources::ClearCache() {
    std::lock_guard lock(TheCache().mutex);
    // Only the cache's references go; a template still held by a running Instantiate lives on.
    TheCache().templates.clear();
}

size_t Resources::CachedCount() {
    std::lock_guard lock(TheCache().mutex);
    return TheCache().templates.size();
}

}  // namespace engine
