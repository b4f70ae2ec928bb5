#pragma once
// A parsed template: the JSON of an object tree, read once and kept compiled so
// that every Instantiate only creates objects and hands each component its
// fields. The format (every member optional):
//
//   { "name": "Panel", "tag": "Untagged", "layer": 5, "active": true,
//     "transform": { "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1] },
//     "components": [ { "type": "Label", "text": "Hi", "target": "@Body/Title", "enabled": true } ],
//     "children": [ { "name": "Body", ... },
//                   { "template": "UIPrefabs/Common/BtnX", "name": "btnClose", "active": false } ] }
//
// A node uses "rect" instead of "transform" for a UI object (the kind is made
// through TemplateTransforms). "template" builds another template (loaded through
// Resources) as that child; the node's own name, tag, layer, active, transform
// members, components and children then apply on top of it. References "@a/b"
// are paths from the root of the template that holds them.

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace engine {

class TemplateContext;

class Template {
public:
    // nullptr, with a logged error naming `sourceName`, when the text is not a
    // JSON object. Problems inside the tree are logged and skipped.
    static std::shared_ptr<Template> FromText(std::string_view text, const std::string& sourceName);
    // The source name is the file's path.
    static std::shared_ptr<Template> FromFile(const std::filesystem::path& file);
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    // Builds the object tree under `parent` (a scene root when null) and wakes
    // it like any new object: Awake and OnEnable for what is active. Every
    // component has read its fields before the first Awake runs.
    GameObject* Instantiate(Transform* parent = nullptr) const;

    const std::string& SourceName() const { return source; }
    // The root object's name: its "name", else the file name without extension.
    const std::string& Name() const;
    const nlohmann::ordered_json& Json() const;
    // Objects one Instantiate makes, nested templates not counted.
    size_t NodeCount() const { return nodeCount; }

private:
    struct Node;
    struct ComponentEntry;
    struct Build;
    class Compiler;

    Template();
    GameObject* BuildTree(Build& b, Transform* parent, std::unique_ptr<GameObject>* floating) const;
    void Fill(const Node& node, GameObject* obj, TemplateContext& ctx, Build& b) const;
    void BuildChild(const Node& node, GameObject* parent, TemplateContext& ctx, Build& b) const;
    GameObject* BuildNested(const Node& node, GameObject* parent, TemplateContext& ctx, Build& b) const;
    std::unique_ptr<GameObject> NewObject(const Node& node, const std::string& defaultName) const;
    void ApplyTransform(const Node& node, Transform& t, TemplateContext& ctx) const;
    void AddComponents(const Node& node, GameObject* obj, TemplateContext& ctx, Build& b) const;

    std::string source;
    std::unique_ptr<nlohmann::ordered_json> json;  // the parsed text, as read
    std::unique_ptr<Node> root;
    size_t nodeCount = 0;
};

}  // namespace engine
