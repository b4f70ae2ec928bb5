#pragma once
// What a component sees while its fields are read from a template. The whole
// object tree of the template exists before any component reads its fields, so
// a reference "@Panel/Title" (a path from the template root; "@" alone is the
// root) resolves at once. Problems are reported with the file and JSON path and
// never stop the load: the field keeps its default.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class TemplateContext {
public:
    TemplateContext(std::string file, GameObject* root) : file(std::move(file)), root(root) {}

    const std::string& File() const { return file; }
    GameObject* Root() const { return root; }
    // JSON path of the node being read, e.g. "/children/0/components/1".
    std::string jsonPath;

    // Logs "<file> at <jsonPath>/<member>: <message>" as an error.
    void Error(const std::string& member, const std::string& message);

    // The object a reference text names, or nullptr (logged) when it is missing
    // or malformed. A JSON null or absent member gives nullptr without a log.
    GameObject* ResolveObject(const nlohmann::json& fields, const std::string& member);
    template <class T>
    T* ResolveComponent(const nlohmann::json& fields, const std::string& member) {
        GameObject* g = ResolveObject(fields, member);
        if (!g) return nullptr;
        T* c = g->GetComponent<T>();
        if (!c) Error(member, "the referenced object has no component of the wanted type");
        return c;
    }
    template <class T>
    std::vector<T*> ResolveComponents(const nlohmann::json& fields, const std::string& member) {
        std::vector<T*> out;
        auto it = fields.find(member);
        if (it == fields.end() || it->is_null()) return out;
        if (!it->is_array()) {
            Error(member, "expected a list of references");
            return out;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            // Named "<member>/<i>" so a broken entry is reported at its own path.
            std::string item = member + "/" + std::to_string(i);
            nlohmann::json one = {{item, (*it)[i]}};
            GameObject* g = ResolveObject(one, item);
            if (!g) continue;
            if (T* c = g->GetComponent<T>())
                out.push_back(c);
            else
                Error(item, "the referenced object has no component of the wanted type");
        }
        return out;
    }

    // Typed readers: the member's value, or `fallback` (logged when present
    // but of the wrong type).
    bool Bool(const nlohmann::json& fields, const std::string& member, bool fallback);
    int Int(const nlohmann::json& fields, const std::string& member, int fallback);
    float Float(const nlohmann::json& fields, const std::string& member, float fallback);
    std::string String(const nlohmann::json& fields, const std::string& member, const std::string& fallback);
    Vector2 Vec2(const nlohmann::json& fields, const std::string& member, Vector2 fallback);
    Vector3 Vec3(const nlohmann::json& fields, const std::string& member, Vector3 fallback);
    // "#RRGGBB[AA]" or [r, g, b, a] in 0..1.
    Color ColorValue(const nlohmann::json& fields, const std::string& member, Color fallback);

private:
    std::string file;
    GameObject* root = nullptr;
};

}  // namespace engine
