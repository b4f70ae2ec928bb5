#pragma once
// One ObjectPool per template name. Built once at boot and kept in
// App_61::PoolManage_61; objects made here are never destroyed by the pools.

#include <map>
#include <memory>
#include <string>

#include "assets/ObjectPool.h"

class PoolManage_61 {
public:
    std::map<std::string, std::unique_ptr<ObjectPool>> pool;

    // A pooled object of template `path` + `name` (a resource path), or a new
    // one named `name`; nullptr when the template does not exist.
    engine::GameObject* GetPrefabByName(const std::string& name, const std::string& path);
    // Back into the pool of its name; logged and left alone when there is none.
    void PushPrefabByName(engine::GameObject* obj);
};
