#pragma once
// A node of the scene: name, tag, layer, active flag, one Transform and its
// components. Children are owned by their parent, roots by the scene.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    // Made through Create; the scene takes ownership.
    GameObject(std::string name, std::unique_ptr<Transform> transform);
    ~GameObject() override;

    // A new object under `parent` (or a scene root), with a plain Transform or
    // a subclass of it (RectTransform for UI objects).
    template <class TransformT = Transform>
    static GameObject* Create(const std::string& name, Transform* parent = nullptr) {
        return Adopt(std::make_unique<GameObject>(name, std::make_unique<TransformT>()), parent);
    }
    static GameObject* Adopt(std::unique_ptr<GameObject> object, Transform* parent);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return transformPtr; }
    template <class TransformT>
    TransformT* transformAs() const {
        return transformPtr->As<TransformT>();
    }

    bool activeSelf() const { return activeFlag; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    // Runs Awake/OnEnable over the subtree as for a new object; for builders
    // that attach many components while awake is suspended (templates).
    void WakeTree() { RefreshLiveTree(); }
    bool CompareTag(const std::string& t) const { return tag == t; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    // Adds a component made elsewhere (the template factory).
    Component* Attach(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = c->template As<T>(); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (auto* t = c->template As<T>(); t && !c->IsDestroying()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : children) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    GameObject* Parent() const { return parent; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children; }
    // Direct child by name; inactive ones included.
    GameObject* FindChild(std::string_view childName) const;
    // Depth-first search of the subtree (this object excluded) by name.
    GameObject* FindInChildren(std::string_view childName, bool includeInactive = true) const;
    // Path from the scene root, "A/B/C".
    std::string Path() const;

    // Scene-wide: first active object with that name ("A/B" paths allowed).
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Transform;
    friend class Engine;
    friend class Scene;
    void SetParentInternal(GameObject* newParent, int siblingIndex = -1);
    // The one place `parent` changes, so the Transform's copy follows it.
    void LinkParent(GameObject* newParent) {
        parent = newParent;
        transformPtr->parentTransform = newParent ? newParent->transformPtr : nullptr;
    }
    // Runs Awake/OnEnable/OnDisable over the subtree after an activation change.
    void RefreshLiveTree();
    std::unique_ptr<GameObject> DetachFromParent();

    bool activeFlag = true;
    Transform* transformPtr = nullptr;
    GameObject* parent = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<GameObject>> children;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject ? gameObject->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject ? gameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject ? gameObject->GetComponentInParent<T>() : nullptr;
}

}  // namespace engine
