#pragma once
// Files shipped under the content root's Resources/ folder, named by a path
// without extension: Load("UIPrefabs/UIDiamondMore_61") reads
// Resources/UIPrefabs/UIDiamondMore_61.json. Templates are parsed once and
// cached by file, so the many screens and pieces of a run cost one read each.
// Main thread, like the rest of the engine.

#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Template.h"

namespace engine {

class Resources {
public:
    // The cached template; nullptr with a logged error when it is missing, is
    // not valid JSON or the path leaves the Resources folder.
    static std::shared_ptr<Template> Load(const std::string& path);
    // Load + Instantiate; nullptr when the template cannot be loaded.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    // Whether a template file exists (no log, no parse).
    static bool Exists(const std::string& path);

    // The full path of Resources/<path>.<ext> for the first extension that
    // exists ("png" or ".png"), or "" (no log: callers name what they wanted).
    static std::string FindFile(const std::string& path, const std::vector<std::string>& extensions);

    // Forgets every parsed template (content reload; tests changing the root).
    static void ClearCache();
    static size_t CachedCount();

    // A relative path that stays inside its folder: no "..", no root, no NUL.
    static bool IsSafePath(const std::string& path);
};

}  // namespace engine
