/*
 * Checks when lifecycle hooks run, how modules join a running engine and how components are found
 * by type. Each test makes its Engine first, since objects and modules are then reached through
 * static calls that are not handed one. Ticks drive what is deferred, such as Start and the end of
 * destroyed objects.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
// Writes each hook into a shared log. The log pointer must be set before the first hook runs, so
// the test adds the probe under an inactive parent, where Awake has to wait.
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
    // Awake and OnEnable ran inside SetActive, but Start waits for the next tick.
    e.Tick(0.016f);
    EXPECT_EQ(log.back(), "C.Start");
    parent->SetActive(false);
    EXPECT_EQ(log.back(), "C.OnDisable");
    // A Ref can be asked after its object is gone, where the raw child pointer could not.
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
// Adds a module from inside the update phase, while the engine is going through its modules. The
// lookup keeps it to one Late however many ticks follow.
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
    // At least one, since it is left open whether the new module already updates in the tick that
    // added it.
    EXPECT_GE(e.GetModule<Late>()->updates, 1);
}

namespace {
struct IProbe {
    virtual ~IProbe() = default;
    virtual int Value() const = 0;
};
// No component here implements this, so every cast to it must give null, on the repeated lookup as
// well.
struct IOther {
    virtual ~IOther() = default;
};
// The interface sits after the component base, so casting to it moves the pointer.
struct Probed : Behaviour, IProbe {
    int value = 0;
    int Value() const override { return value; }
};
struct ProbedMore : Probed {};
struct Plain : Component {};
}  // namespace

TEST(CoreObject, LookupsByTypeAnswerAsDynamicCastDoes) {
    Engine e;
    auto* g = GameObject::Create("g");
    auto* plain = g->AddComponent<Plain>();
    auto* a = g->AddComponent<Probed>();
    auto* b = g->AddComponent<ProbedMore>();
    a->value = 1;
    b->value = 2;
    // Twice over, so the second round reads what the first one stored.
    for (int round = 0; round < 2; ++round) {
        // Held as plain Component pointers, the objects' real types are known only at run time, so
        // As cannot answer from the static type.
        for (Component* c :
             {static_cast<Component*>(plain), static_cast<Component*>(a), static_cast<Component*>(b)}) {
            EXPECT_EQ(c->As<IProbe>(), dynamic_cast<IProbe*>(c));
            EXPECT_EQ(c->As<Probed>(), dynamic_cast<Probed*>(c));
            EXPECT_EQ(c->As<ProbedMore>(), dynamic_cast<ProbedMore*>(c));
            EXPECT_EQ(c->As<Behaviour>(), dynamic_cast<Behaviour*>(c));
            EXPECT_EQ(c->As<IOther>(), nullptr);
        }
        // Components answer in the order they were added: plain does not match, so a comes first
        // and b second.
        EXPECT_EQ(g->GetComponent<IProbe>()->Value(), 1);
        std::vector<IProbe*> all = g->GetComponents<IProbe>();
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[1]->Value(), 2);
        // The lookup must pass over a, which is only the base type Probed.
        EXPECT_EQ(g->GetComponent<ProbedMore>(), b);
        EXPECT_EQ(g->transformAs<Transform>(), g->transform());
    }
    // No tick follows, so a is only marked for destruction, yet the lookup must already move on to
    // b.
    Object::Destroy(a);
    EXPECT_EQ(g->GetComponent<IProbe>()->Value(), 2) << "a component being destroyed is skipped";
}
