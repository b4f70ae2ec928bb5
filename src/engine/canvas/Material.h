#pragma once
// A material as the UI and the particle stand-ins use it: a shader name, a
// "grey" flag the renderer honours, named colours ("_TintColor") and the main
// texture's offset and scale. Loaded from Resources/<path>.json, e.g.
// Resources/shader/gray.json = { "shader": "UI/Gray", "grey": true }.

#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Material {
public:
    std::string name;
    std::string path;  // resource path it was loaded by ("" for instances made in code)
    std::string shader = "UI/Default";
    bool grey = false;
    Vector2 mainTextureOffset;
    Vector2 mainTextureScale{1, 1};

    bool HasColor(const std::string& property) const { return colors.count(property) > 0; }
    // White when the property was never set.
    Color GetColor(const std::string& property) const;
    void SetColor(const std::string& property, Color value) { colors[property] = value; }

    // The shared, cached material; nullptr (logged with the path) when missing or broken.
    static std::shared_ptr<Material> Load(const std::string& resourcePath);
    // A copy the caller may change without touching the shared one.
    static std::shared_ptr<Material> Instance(const std::shared_ptr<Material>& source);
    static void ClearCache();

private:
    std::map<std::string, Color> colors;
};

}  // namespace engine
