/*
 * Drives the singleton base and the owner-bound timer on a live engine, with time moving only when
 * a test calls Tick or Run. LevelBoss counts its OnInit calls, Reluctant refuses creation on
 * demand, and Host is a bare component to own timers. The fixture resets both singleton classes
 * around every test, because their state is kept per class and would otherwise reach the next
 * test.
 */
#include <gtest/gtest.h>

#include "app/MonoSingleton.h"
#include "app/Timer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

class LevelBoss : public MonoSingleton<LevelBoss> {
public:
    int inits = 0;
    void OnInit() override { ++inits; }
};

class Reluctant : public MonoSingleton<Reluctant> {
public:
    static constexpr AutoSingletonAttribute autoSingleton{false, ""};
};

struct Host : engine::Behaviour {};

class SingletonTest : public ::testing::Test {
protected:
    engine::Engine engine;
    void SetUp() override {
        LevelBoss::ResetForNewEngine();
        Reluctant::ResetForNewEngine();
    }
    void TearDown() override {
        // Destroying an instance makes later lookups return null, so the resets come after the
        // clear and wipe what it leaves.
        engine.ClearScene();
        LevelBoss::ResetForNewEngine();
        Reluctant::ResetForNewEngine();
    }
};

}  // namespace

TEST_F(SingletonTest, SecondInstanceDestroysItselfAndTheFirstStays) {
    engine::LogCapture log;
    auto* first = engine::GameObject::Create("MainManager")->AddComponent<LevelBoss>();
    auto* cloneObject = engine::GameObject::Create("MainManager (1)");
    cloneObject->AddComponent<LevelBoss>();
    // The Ref tests false once the object is destroyed; the raw pointer could not be checked after
    // the tick.
    engine::Ref<engine::GameObject> clone(cloneObject);
    engine.Tick(1 / 60.f);
    EXPECT_FALSE(clone);
    EXPECT_TRUE(log.Has("创造了新的克隆体！"));
    EXPECT_EQ(LevelBoss::Instance(), first);
    EXPECT_EQ(first->inits, 1);
}

TEST_F(SingletonTest, LookupCreatesOnDemandThenReportsDestruction) {
    engine::LogCapture log;
    LevelBoss* made = LevelBoss::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject->name, "LevelBoss");
    engine::Object::Destroy(made->gameObject);
    engine.Tick(1 / 60.f);
    EXPECT_EQ(LevelBoss::Instance(), nullptr);
    EXPECT_EQ(LevelBoss::Instance(), nullptr);
    // Each refused lookup logs its own line, so two calls give 2.
    EXPECT_EQ(log.Count("[Singleton]【LevelBoss】已被标记为销毁，返 Null！"), 2);
    LevelBoss::ClearDestroy();
    EXPECT_NE(LevelBoss::Instance(), nullptr);

    // Nothing has added a Reluctant, and its false flag forbids making one, so the lookup logs and
    // gives null.
    EXPECT_EQ(Reluctant::Instance(), nullptr);
    EXPECT_TRUE(log.Has("[Singleton]欲访问单例【Reluctant】不存在且设置了非自动创建~"));
}

TEST_F(SingletonTest, TimerWaitsAFrameForZeroAndDiesWithItsOwner) {
    auto* host = engine::GameObject::Create("Car")->AddComponent<Host>();
    int zero = 0, later = 0, dropped = 0;
    Timer::Schedule(host, 0, [&] { ++zero; });
    EXPECT_EQ(zero, 0) << "never at once";
    engine.Tick(1 / 60.f);
    EXPECT_EQ(zero, 1);

    Timer::Schedule(host, 1.0f, [&] { ++later; });
    // 59 frames are about 0.983 s, just short of the delay; two more make 1.017 s, which leaves a
    // frame to spare for float rounding.
    engine.Run(59, 1 / 60.f);
    EXPECT_EQ(later, 0);
    engine.Run(2, 1 / 60.f);
    EXPECT_EQ(later, 1);

    // A crash schedules the retry panel, then the level is rebuilt (the car destroyed) within the second.
    Timer::Schedule(host, 1.0f, [&] { ++dropped; });
    engine.Run(30, 1 / 60.f);
    engine::Object::Destroy(host->gameObject);
    engine.Run(60, 1 / 60.f);
    EXPECT_EQ(dropped, 0);

    auto* sleeper = engine::GameObject::Create("Asleep");
    // The timer is scheduled while its owner is inactive; waking the owner before the next frame
    // does not bring the task back.
    sleeper->SetActive(false);
    auto* idle = sleeper->AddComponent<Host>();
    Timer::Schedule(idle, 0, [&] { ++dropped; });
    sleeper->SetActive(true);
    engine.Run(3, 1 / 60.f);
    EXPECT_EQ(dropped, 0) << "an inactive object drops the task";
}
