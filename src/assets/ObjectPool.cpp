#include "assets/ObjectPool.h"

#include <algorithm>

engine::GameObject* ObjectPool::GetObject() {
    // Something else may have destroyed a parked object; such entries read as
    // none and are dropped rather than handed out.
    while (!objectList.empty()) {
        engine::GameObject* obj = objectList.back().Get();
        objectList.pop_back();
        if (!obj || obj->IsDestroying()) continue;
        obj->SetActive(true);
        return obj;
    }
    return nullptr;
}

void ObjectPool::PushObject(engine::GameObject* obj) {
    if (!obj || !obj->activeSelf()) return;
    engine::Ref<engine::GameObject> ref(obj);
    if (std::find(objectList.begin(), objectList.end(), ref) != objectList.end()) return;
    obj->SetActive(false);
    objectList.push_back(ref);
}
