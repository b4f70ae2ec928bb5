/*
 * Hands out game objects by name, with one pool per name created on first request. A request
 * reuses a parked object before it instantiates the template, and a returned object finds its pool
 * through its name, so that name must not change in between.
 */
#include "assets/PoolManage_61.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

engine::GameObject* PoolManage_61::GetPrefabByName(const std::string& name, const std::string& path) {
    auto it = pool.find(name);
    if (it == pool.end()) {
        auto created = std::make_unique<ObjectPool>();
        // The path counts only on the first request for a name; later requests reuse the pool
        // found by name alone.
        if (engine::Resources::Exists(path + name))
            created->basePrefab = engine::Resources::Load(path + name);
        bool missing = !created->basePrefab;
        // The pool is stored even without a template, so the error is logged once and later
        // requests return nullptr quietly.
        it = pool.emplace(name, std::move(created)).first;
        if (missing) {
            engine::Log::Error("资源错误" + name);
            return nullptr;
        }
    }
    ObjectPool& p = *it->second;
    if (engine::GameObject* obj = p.GetObject()) return obj;
    if (!p.basePrefab) return nullptr;
    engine::GameObject* obj = p.basePrefab->Instantiate();
    if (obj) obj->name = name;
    return obj;
}

void PoolManage_61::PushPrefabByName(engine::GameObject* obj) {
    if (!obj) return;
    auto it = pool.find(obj->name);
    if (it == pool.end()) {
        engine::Log::Error("回收失败：" + obj->name);
        return;
    }
    it->second->PushObject(obj);
}
