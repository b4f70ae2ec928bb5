#pragma once
// Base of scene behaviours that exist once in the process (the level manager,
// the audio manager). Finds, creates and guards the one instance.

#include <mutex>
#include <string>
#include <typeinfo>

#include "app/SingletonSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

// The mark a singleton class carries. Classes inherit MonoSingleton's mark
// (create on first use, as a new empty object) unless they declare their own:
//   static constexpr AutoSingletonAttribute autoSingleton{true, "Prefabs/Thing"};
struct AutoSingletonAttribute {
    bool autoCreate = true;
    const char* resPath = "";
};

template <class T>
class MonoSingleton : public engine::Behaviour {
public:
    static constexpr AutoSingletonAttribute autoSingleton{true, ""};

    static T* Instance() {
        if (_destroyed) {
            engine::Log::Warning("[Singleton]【" + ClassName() + "】已被标记为销毁，返 Null！");
            return nullptr;
        }
        std::lock_guard lock(_lock);
        if (!_instance) {
            auto found = SingletonSupport::FindAll<T>();
            if (!found.empty()) {
                _instance = found.front();
                if (found.size() > 1)
                    engine::Log::Error("[Singleton]类型【" + ClassName() + "】存在多个实例.");
            } else {
                constexpr AutoSingletonAttribute mark = T::autoSingleton;
                if (!mark.autoCreate) {
                    engine::Log::Warning("[Singleton]欲访问单例【" + ClassName() +
                                         "】不存在且设置了非自动创建~");
                    return nullptr;
                }
                std::string resPath = mark.resPath;
                if (resPath.empty()) {
                    engine::GameObject* go = engine::GameObject::Create(ClassName());
                    _instance = go->GetComponent<T>();
                    if (!_instance) _instance = go->AddComponent<T>();
                } else {
                    engine::GameObject* go = SingletonSupport::InstantiateTemplate(resPath);
                    if (!go) {
                        engine::Log::Error("[Singleton]类型【" + ClassName() + "】ResPath设置了错误的路径【" +
                                           resPath + "】");
                        return nullptr;
                    }
                    _instance = go->GetComponent<T>();
                    if (!_instance)
                        engine::Log::Error("[Singleton]指定预制体未挂载该脚本【" + ClassName() +
                                           "】，ResPath【" + resPath + "】");
                }
            }
        }
        return _instance.Get();
    }

    static void DestroyInstance() {
        if (T* t = _instance.Get()) engine::Object::Destroy(t->gameObject);
        _destroyed = true;
        _instance.Reset();
    }

    static void ClearDestroy() {
        DestroyInstance();
        _destroyed = false;
    }

    // The engine is rebuilt between tests and runs; forget everything.
    static void ResetForNewEngine() {
        _instance.Reset();
        _destroyed = false;
    }

    static bool IsDestroyed() { return _destroyed; }

    virtual void OnInit() {}

    void Awake() override {
        T* self = static_cast<T*>(this);
        T* current = _instance.Get();
        if (current && current != self && current->gameObject != gameObject) {
            engine::Log::Info("创造了新的克隆体！");
            engine::Object::Destroy(gameObject);
            return;
        }
        _instance = self;
        registered = true;
        // Roots live on across scene loads; this game has one scene, so
        // nothing more is needed than keeping the object a root.
        OnInit();
    }

    void OnDestroy() override {
        if (registered && _instance.Get() == static_cast<T*>(this)) {
            _instance.Reset();
            _destroyed = true;
        }
    }

private:
    static std::string ClassName() { return SingletonSupport::TypeName(typeid(T)); }
    bool registered = false;
    static inline engine::Ref<T> _instance;
    static inline std::mutex _lock;
    static inline bool _destroyed = false;
};
