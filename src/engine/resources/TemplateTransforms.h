#pragma once
// Transform kinds a template node can ask for besides the plain "transform".
// The UI module registers "rect" (its RectTransform) at start-up; the resources
// module cannot include it, so the kind is made through this table. A node
// whose kind is not registered gets a plain Transform and one logged warning.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Transform.h"

namespace engine {

class TemplateContext;

class TemplateTransforms {
public:
    using Factory = std::function<std::unique_ptr<Transform>()>;
    // Reads the kind's own members (anchors, size, pivot, ...). "position",
    // "rotation" and "scale" have already been applied as local values.
    using Apply =
        std::function<void(Transform& transform, const nlohmann::json& fields, TemplateContext& ctx)>;

    static void Register(const std::string& kind, Factory factory, Apply apply = {});
    template <class T>
    static void Register(const std::string& kind, Apply apply = {}) {
        Register(
            kind, [] { return std::make_unique<T>(); }, std::move(apply));
    }
    static void Unregister(const std::string& kind);
    static bool Has(const std::string& kind);

    // Used by Template. Create falls back to a plain Transform (warning once per
    // kind until the kind is registered or unregistered again).
    static std::unique_ptr<Transform> Create(const std::string& kind, const std::string& file);
    static void ApplyFields(const std::string& kind, Transform& transform, const nlohmann::json& fields,
                            TemplateContext& ctx);
};

}  // namespace engine
