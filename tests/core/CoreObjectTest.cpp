#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
struct Probe : Behaviour {
    std::vector<std::string>* log = nullptr;
    void Awake() override { log->push_back(name() + ".Awake"); }
    void OnEnable() override { log->push_back(name() + ".OnEnable"); }
    void Start() override { log->push_back(name() + ".Start"); }
    void OnDisable() override { log->push_back(name() + ".OnDisable"); }
    void OnDestroy() override { log->push_back(name() + ".OnDestroy"); }
};
}  // namespace

TEST(CoreObject, LifecycleHooksFollowActivation) {
    Engine e;
    std::vector<std::string> log;
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    parent->SetActive(false);
    auto* p = child->AddComponent<Probe>();
    p->log = &log;
    EXPECT_TRUE(log.empty()) << "no Awake while the parent is inactive";
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"C.Awake", "C.OnEnable"}));
    e.Tick(0.016f);
    EXPECT_EQ(log.back(), "C.Start");
    parent->SetActive(false);
    EXPECT_EQ(log.back(), "C.OnDisable");
    Ref<GameObject> weak(child);
    Object::Destroy(parent);
    EXPECT_TRUE(weak) << "destroy is deferred to the end of the frame";
    e.Tick(0.016f);
    EXPECT_FALSE(weak);
    EXPECT_EQ(log.back(), "C.OnDestroy");
}

namespace {
struct Late : EngineModule {
    int updates = 0;
    void OnUpdate() override { ++updates; }
    int Order() const override { return -5; }
};
struct Spawner : EngineModule {
    void OnUpdate() override {
        if (!Engine::Get().GetModule<Late>()) Engine::Get().AddModule<Late>();
    }
};
}  // namespace

TEST(CoreObject, ModuleAddedDuringAPhaseJoinsSafely) {
    Engine e;
    e.AddModule<Spawner>();
    e.Tick(0.016f);
    ASSERT_NE(e.GetModule<Late>(), nullptr);
    e.Tick(0.016f);
    EXPECT_GE(e.GetModule<Late>()->updates, 1);
}
