/*
 * Builds and rearranges the object tree and keeps each behaviour's hooks in step with it. One list
 * at a time owns an object, its parent's children or the engine's roots, while raw pointers lead
 * back up. Adopting, reparenting, switching active state and attaching a behaviour all end in
 * RefreshLiveTree, which compares the state a behaviour should have with its flags and calls hooks
 * for the difference. While the engine suspends awake, that refresh is skipped and WakeTree can
 * run it later. Name and tag searches go depth first in list order.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(std::string name_, std::unique_ptr<Transform> transform) : name(std::move(name_)) {
    if (!transform) transform = std::make_unique<Transform>();
    transformPtr = transform.get();
    transform->gameObject = this;
    // The Transform must stay at index 0: the destructor pops the other components and leaves this
    // one for last.
    components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, then components, while this object is still whole.
    children.clear();
    while (components.size() > 1) components.pop_back();
    components.clear();
}

GameObject* GameObject::Adopt(std::unique_ptr<GameObject> object, Transform* parent) {
    GameObject* raw = object.get();
    if (parent && parent->gameObject) {
        raw->LinkParent(parent->gameObject);
        parent->gameObject->children.push_back(std::move(object));
    } else {
        Engine::Get().roots.push_back(std::move(object));
    }
    raw->transformPtr->OnParentChanged();
    // Runs after linking, so Awake already sees the parent and the object's place in the tree.
    if (!Engine::Get().AwakeSuspended()) raw->RefreshLiveTree();
    return raw;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent)
        if (!g->activeFlag) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (value == activeFlag) return;
    activeFlag = value;
    if (!Engine::Get().AwakeSuspended()) RefreshLiveTree();
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject = this;
    components.push_back(std::move(component));
    // The back pointer and the list entry are set by now, so OnAttached can reach sibling
    // components, and it runs before Awake.
    raw->OnAttached();
    if (auto* b = raw->As<Behaviour>()) {
        Engine::Get().RegisterBehaviour(b);
        if (!Engine::Get().AwakeSuspended()) RefreshLiveTree();
    }
    return raw;
}

namespace {
// Parents come before their children, so a parent's Awake runs ahead of those below it.
void CollectBehaviours(GameObject* g, std::vector<Ref<Behaviour>>& out) {
    for (auto& c : g->Components())
        if (auto* b = c->As<Behaviour>()) out.emplace_back(b);
    for (auto& child : g->Children()) CollectBehaviours(child.get(), out);
}
}  // namespace

void GameObject::RefreshLiveTree() {
    // Hooks may change the hierarchy while we walk it, so walk a snapshot of
    // handles and re-check each one.
    std::vector<Ref<Behaviour>> list;
    CollectBehaviours(this, list);
    for (auto& ref : list) {
        Behaviour* b = ref.Get();
        if (!b || !b->gameObject) continue;
        bool active =
            b->gameObject->activeInHierarchy() && !b->IsDestroying() && !b->gameObject->IsDestroying();
        // The flag is set before the call, so a nested refresh started inside Awake doesn't run it
        // a second time. A disabled behaviour on an active object still gets Awake, but no
        // OnEnable.
        if (active && !b->awoken) {
            b->awoken = true;
            b->Awake();
            // Awake may have destroyed or deactivated its own object, so both the handle and the
            // active state are read again.
            b = ref.Get();
            if (!b) continue;
            active = b->gameObject->activeInHierarchy() && !b->IsDestroying();
        }
        bool wantLive = active && b->awoken && b->enabledFlag;
        // Hooks fire on a change of `live` alone, so refreshing an unchanged tree calls nothing.
        if (wantLive && !b->live) {
            b->live = true;
            b->OnEnable();
        } else if (!wantLive && b->live) {
            b->live = false;
            b->OnDisable();
        }
    }
}

// The index counts positions after removal: moving A to 1 in A, B, C leaves B, C and then gives B,
// A, C. A negative or too large index appends.
void GameObject::SetParentInternal(GameObject* newParent, int siblingIndex) {
    Engine& e = Engine::Get();
    std::unique_ptr<GameObject> self = DetachFromParent();
    if (!self) return;
    auto& list = newParent ? newParent->children : e.roots;
    // Must follow the detach, which uses the old `parent` to find the owning list.
    LinkParent(newParent);
    size_t at = siblingIndex < 0 ? list.size() : std::min(static_cast<size_t>(siblingIndex), list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
    if (!e.AwakeSuspended()) RefreshLiveTree();
}

std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    auto& list = parent ? parent->children : Engine::Get().roots;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            // Ownership is moved out first; erasing a slot that still owned the object would
            // delete it.
            std::unique_ptr<GameObject> self = std::move(*it);
            list.erase(it);
            return self;
        }
    }
    return nullptr;
}

GameObject* GameObject::FindChild(std::string_view childName) const {
    for (auto& c : children)
        if (c->name == childName) return c.get();
    return nullptr;
}

// A match deep under the first child wins over a later direct child. Skipping an inactive child
// skips its whole subtree.
GameObject* GameObject::FindInChildren(std::string_view childName, bool includeInactive) const {
    for (auto& c : children) {
        if (!includeInactive && !c->activeFlag) continue;
        if (c->name == childName) return c.get();
        if (GameObject* g = c->FindInChildren(childName, includeInactive)) return g;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    std::string p = name;
    for (const GameObject* g = parent; g; g = g->parent) p = g->name + "/" + p;
    return p;
}

namespace {
GameObject* FindActive(GameObject* g, std::string_view nameOrPath) {
    if (!g->activeInHierarchy()) return nullptr;
    if (g->name == nameOrPath) return g;
    for (auto& c : g->Children())
        if (GameObject* r = FindActive(c.get(), nameOrPath)) return r;
    return nullptr;
}
void FindTagged(GameObject* g, std::string_view tag, std::vector<GameObject*>& out) {
    if (!g->activeInHierarchy()) return;
    if (g->tag == tag) out.push_back(g);
    for (auto& c : g->Children()) FindTagged(c.get(), tag, out);
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    // "A/B/C" splits into root "A" and rest "B/C". Roots may share a name, so a miss or an
    // inactive result moves on to the next one.
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view rootName = nameOrPath.substr(0, nameOrPath.find('/'));
        std::string_view rest = nameOrPath.substr(nameOrPath.find('/') + 1);
        for (auto& r : e->Roots()) {
            if (r->name != rootName) continue;
            Transform* t = r->transform()->Find(rest);
            if (t && t->gameObject->activeInHierarchy()) return t->gameObject;
        }
        return nullptr;
    }
    for (auto& r : e->Roots())
        if (GameObject* g = FindActive(r.get(), nameOrPath)) return g;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    if (Engine* e = Engine::Current())
        for (auto& r : e->Roots()) FindTagged(r.get(), tag, out);
    return out;
}

}  // namespace engine
