#pragma once
// Inactive objects of one template kept for reuse instead of being destroyed.
// The list is a stack: the object pushed last is handed out first.

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/Template.h"

class ObjectPool {
public:
    std::vector<engine::Ref<engine::GameObject>> objectList;
    std::shared_ptr<engine::Template> basePrefab;

    // The last object pushed, made active; nullptr when the pool is empty.
    engine::GameObject* GetObject();
    // Takes an active object that is not in the pool yet and makes it inactive.
    void PushObject(engine::GameObject* obj);
};
