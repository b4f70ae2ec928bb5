/*
 * Loads materials from JSON files and shares them by resource path. Load answers from the cache or
 * reads the file and stores the result; Instance makes a separate copy for callers that want to
 * change one. A change made through a pointer from Load is seen by everyone holding that material.
 */
#include "engine/canvas/Material.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/LoadedByPath.h"
#include "engine/resources/Resources.h"

namespace engine {

Color Material::GetColor(const std::string& property) const {
    auto it = colors.find(property);
    return it == colors.end() ? Color::White() : it->second;
}

std::shared_ptr<Material> Material::Load(const std::string& resourcePath) {
    auto& loaded = LoadedByPath<Material>();
    if (auto it = loaded.find(resourcePath); it != loaded.end()) return it->second;
    if (!Resources::IsSafePath(resourcePath)) {
        Log::Error("Material: refusing resource path \"" + resourcePath + "\"");
        return nullptr;
    }
    std::string file = Resources::FindFile(resourcePath, {"json", "mat.json"});
    if (file.empty()) {
        Log::Error("Material: no material at \"" + resourcePath + "\"");
        return nullptr;
    }
    std::ifstream in(file);
    // Parsing without exceptions gives a discarded value for broken text, which the object check
    // below catches along with valid JSON of another kind.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) {
        Log::Error("Material: " + file + ": not a JSON object");
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    m->path = resourcePath;
    // The default name is the part after the last slash: "shader/gray" gives "gray". Without a
    // slash, npos + 1 wraps to 0 and the whole path is used.
    m->name = j.value("name", resourcePath.substr(resourcePath.find_last_of('/') + 1));
    if (j.contains("shader") && j["shader"].is_string()) m->shader = j["shader"].get<std::string>();
    if (j.contains("grey") && j["grey"].is_boolean()) m->grey = j["grey"].get<bool>();
    if (j.contains("colors") && j["colors"].is_object()) {
        for (auto& [key, value] : j["colors"].items()) {
            // A bad colour is reported and left out; the rest of the material still loads.
            Color c;
            if (value.is_string() && Color::TryParseHtml(value.get<std::string>(), c))
                m->colors[key] = c;
            else
                Log::Error("Material: " + file + " at /colors/" + key + ": expected \"#RRGGBB[AA]\"");
        }
    }
    // Only successful loads are stored, so a failed path is looked up and logged again next time.
    loaded[resourcePath] = m;
    return m;
}

// A null source gives a fresh default material, so the result is never null.
std::shared_ptr<Material> Material::Instance(const std::shared_ptr<Material>& source) {
    auto m = source ? std::make_shared<Material>(*source) : std::make_shared<Material>();
    m->path.clear();
    if (source) m->name = source->name + " (Instance)";
    return m;
}

// Materials already handed out live on with their holders; a later Load of the same path makes a
// new object.
void Material::ClearCache() {
    LoadedByPath<Material>().clear();
}

}  // namespace engine
