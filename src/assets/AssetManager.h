#pragma once
// Loads templates from the bundle archives shipped with the app. A bundle stays
// open while it is being asked for and is closed AutoUnloadTime seconds of real
// time after the last request; templates already loaded from it keep working.
// One scene object; other code reaches it through Instance.

#include <map>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/resources/BundleArchive.h"

class AssetManager : public engine::Behaviour {
public:
    // Which row of the bundle-folder table applies. The desktop and headless
    // builds are Other; the two phone rows are kept so the table stays whole.
    enum class Host { Android, IOS, Other };

    static AssetManager* Instance();

    // Scene setting; true once initialised. Defaults to true here because the
    // build packs the bundles into the release folder only.
    bool IsReleasePackage = true;
    float AutoUnloadTime = 60;  // seconds of real time after the last request
    Host host = Host::Other;

    // The template `assetName` of bundle `packageName`; nullptr (logged by the
    // archive) when the bundle or the entry is missing.
    std::shared_ptr<engine::Template> LoadAsset(const std::string& packageName, const std::string& assetName);

    // Computes the folder from the host table and opens the start bundles.
    // Runs when the object is created; tests run it again after changing a setting.
    using engine::Behaviour::Init;  // the template hook stays callable beside this one
    void Init();
    engine::BundleArchive* LoadAssetBundle(const std::string& packageName);
    const std::string& AssetPathRoot() const { return _assetPathRoot; }
    bool IsOpen(const std::string& packageName) const { return _dicAB.count(packageName) > 0; }
    // How many times a bundle file was opened (tests tell a reuse from a reopen).
    int OpenCount(const std::string& packageName) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

    static constexpr const char* StartBundles[] = {"baseasset", "texture", "material"};

private:
    void UnloadAB(const std::string& packageName);
    void CloseBundle(const std::string& packageName);

    std::string _assetPathRoot;
    // Keyed by package name: the archive and its pending close (the real time
    // the wait began), if any.
    std::map<std::string, std::unique_ptr<engine::BundleArchive>> _dicAB;
    std::map<std::string, double> _dicUnloadPool;
    std::map<std::string, int> openCounts;
};
