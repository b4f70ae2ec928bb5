#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class TemplateContext;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject = nullptr;
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Reads the component's fields from a template node (see resources/Template).
    // References to objects of the same template are resolved through ctx.
    virtual void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) {
        (void)fields;
        (void)ctx;
    }

protected:
    friend class GameObject;
    friend class Engine;
    virtual void OnAttached() {}
    // Called just before the component is deleted (after OnDestroy for behaviours).
    virtual void OnDetached() {}
};

}  // namespace engine
