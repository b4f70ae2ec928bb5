#pragma once
// Non-template helpers of MonoSingleton.

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace SingletonSupport {
std::string TypeName(const std::type_info& type);
// A new object made from the template at `resPath`, or nullptr when there is none.
engine::GameObject* InstantiateTemplate(const std::string& resPath);

template <class T>
void Collect(engine::GameObject* g, std::vector<T*>& out) {
    if (!g->activeInHierarchy() || g->IsDestroying()) return;
    for (T* t : g->GetComponents<T>()) out.push_back(t);
    for (auto& c : g->Children()) Collect<T>(c.get(), out);
}

// Every live instance of T in the scene, in hierarchy order.
template <class T>
std::vector<T*> FindAll() {
    std::vector<T*> out;
    if (engine::Engine* e = engine::Engine::Current())
        for (auto& r : e->Roots()) Collect<T>(r.get(), out);
    return out;
}
}  // namespace SingletonSupport
