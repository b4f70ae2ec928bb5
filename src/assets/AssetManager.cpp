/*
 * Opens asset bundles on demand, keeps them open for reuse and closes them after a time without
 * requests. Awake chooses the folder and opens the start bundles. LoadAsset then fetches a
 * template and starts that bundle's wait, and Update closes the bundles whose wait has run out.
 */
#include "assets/AssetManager.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/resources/TemplateContext.h"

namespace {
engine::Ref<AssetManager> instance;

std::string WithSlash(const std::filesystem::path& p) {
    std::string s = p.generic_string();
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}
}  // namespace

AssetManager* AssetManager::Instance() {
    return instance.Get();
}

void AssetManager::Awake() {
    instance = this;
    Init();
}

void AssetManager::OnDestroy() {
    // A manager that a later one has replaced must not clear the newer one's registration.
    if (instance.Get() == this) instance.Reset();
    for (auto& [name, ab] : _dicAB) ab->Close();
    _dicAB.clear();
    _dicUnloadPool.clear();
}

void AssetManager::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    IsReleasePackage = ctx.Bool(fields, "IsReleasePackage", IsReleasePackage);
    AutoUnloadTime = ctx.Float(fields, "AutoUnloadTime", AutoUnloadTime);
}

void AssetManager::Init() {
    // The application's data path of the phone engine is the content root here.
    const auto data = engine::Paths::ContentRoot();
    switch (host) {
        case Host::Android:
            _assetPathRoot = "jar:file://" + data.generic_string() + "!/assets/AssetBundle/Android/";
            break;
        case Host::IOS:
            _assetPathRoot = data.generic_string() + "/Raw/AssetBundle/IOS/";
            break;
        case Host::Other:
            // The desktop build packs its bundles straight into
            // StreamingAssets/AssetBundle/ (one platform, so no per-platform
            // subfolder as the phone packages had).
            _assetPathRoot = IsReleasePackage ? WithSlash(engine::Paths::StreamingAssets() / "AssetBundle")
                                              : WithSlash(data / "AssetBundle");
            break;
    }
    // Has to follow the switch, which still reads the configured value to choose the desktop
    // folder. From here on LoadAsset passes its own check of the flag.
    IsReleasePackage = true;
    for (const char* name : StartBundles) {
        // The start bundles are optional content on this build: open those
        // that are shipped, without an error for those that are not.
        if (std::filesystem::exists(_assetPathRoot + name)) LoadAssetBundle(name);
    }
}

// The archive belongs to `_dicAB`, so the pointer is good only until the bundle is closed. A
// failed open leaves no entry and no count, and the next call tries again. No wait is started
// here: a start bundle stays open until UnloadAB is called for it, directly or through LoadAsset.
engine::BundleArchive* AssetManager::LoadAssetBundle(const std::string& packageName) {
    if (auto it = _dicAB.find(packageName); it != _dicAB.end()) return it->second.get();
    auto ab = std::make_unique<engine::BundleArchive>();
    if (!ab->Open(_assetPathRoot + packageName)) return nullptr;
    ++openCounts[packageName];
    return _dicAB.emplace(packageName, std::move(ab)).first->second.get();
}

std::shared_ptr<engine::Template> AssetManager::LoadAsset(const std::string& packageName,
                                                          const std::string& assetName) {
    if (!IsReleasePackage) return nullptr;
    engine::BundleArchive* ab = LoadAssetBundle(packageName);
    if (!ab) return nullptr;
    auto asset = ab->LoadTemplate(assetName);
    UnloadAB(packageName);
    return asset;
}

// Closes nothing itself. With an AutoUnloadTime of 10 and requests at 0 and 6, the bundle closes
// in the first Update at 16 or later.
void AssetManager::UnloadAB(const std::string& packageName) {
    // A new request restarts the wait.
    _dicUnloadPool[packageName] = engine::Time::realtimeSinceStartup();
}

void AssetManager::Update() {
    const double now = engine::Time::realtimeSinceStartup();
    for (auto it = _dicUnloadPool.begin(); it != _dicUnloadPool.end();) {
        if (now - it->second >= AutoUnloadTime) {
            // Copied because erasing the entry destroys the key that CloseBundle still needs.
            std::string name = it->first;
            it = _dicUnloadPool.erase(it);
            CloseBundle(name);
        } else {
            ++it;
        }
    }
}

void AssetManager::CloseBundle(const std::string& packageName) {
    auto it = _dicAB.find(packageName);
    // A wait can be started for a bundle that was never opened, so a missing entry is normal.
    if (it == _dicAB.end()) return;
    it->second->Close();
    _dicAB.erase(it);
}

// Counts real openings, not requests, and outlasts closing: a bundle opened, closed and opened
// again gives 2.
int AssetManager::OpenCount(const std::string& packageName) const {
    auto it = openCounts.find(packageName);
    return it == openCounts.end() ? 0 : it->second;
}
