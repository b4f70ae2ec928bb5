/*
 * Checks how running tweens are steered: callbacks, pausing, killing, ids, targets, links, handles
 * and jumps in time. Each test makes tweens on a Box or a transform, advances the fixture's engine
 * by frames of 0.1 s, and compares the values written and the names its callbacks added to the
 * shared event list. Many expectations rest on two rules of the update: tweens step in the order
 * they were made, and one made during the update waits for the next frame.
 */
#include <gtest/gtest.h>

#include "TweenTestSupport.h"
#include "engine/core/Log.h"

using namespace engine;
using tweentest::TweenFixture;

namespace {

// The tweens hold a pointer to their Box through the two lambdas, so a Box must not move or go
// away while one of them is still stepping. Linear easing makes the expected values plain
// fractions of the way.
struct Box {
    float v = 0;
    ValueTween<float>* To(float end, float duration) {
        return DOTween::To([this] { return v; }, [this](float x) { v = x; }, end, duration)
            ->SetEase(Ease::Linear);
    }
};

TEST_F(TweenFixture, CallbackOrder) {
    Box b;
    b.To(1, 0.2f)
        ->SetDelay(0.1f)
        ->SetLoops(2)
        ->OnPlay(Note("play"))
        ->OnStart(Note("start"))
        ->OnUpdate(Note("update"))
        ->OnStepComplete(Note("step"))
        ->OnComplete(Note("complete"))
        ->OnKill(Note("kill"));
    Frames(1);  // the delay ends exactly here: the tween starts at its start value
    EXPECT_EQ(events, (std::vector<std::string>{"start", "play", "update"}));
    // Two loops of 0.2 s take four more frames. Frames 3 and 5 end a loop, and the last one
    // reports step, complete and kill in that order.
    Frames(4);
    std::vector<std::string> expected{"start",  "play",   "update", "update",   "update", "step",
                                      "update", "update", "step",   "complete", "kill"};
    EXPECT_EQ(events, expected);
}

TEST_F(TweenFixture, PauseResumeAndIdsAndTargets) {
    Transform* t = NewTransform();
    Box b;
    Tween* move = DOMoveX(t, 10, 1)->SetEase(Ease::Linear)->OnPlay(Note("play"))->OnPause(Note("pause"));
    Tween* byId = b.To(10, 1)->SetId(std::string("coin"));
    Tween* idIsObject = b.To(0, 5)->SetId(t);  // no target, but the object as id
    Frames(2);
    EXPECT_EQ(DOTween::TotalPlayingTweens(), 3);
    // One match is the move, whose target is the transform, the other is the Box tween that
    // carries it as id.
    EXPECT_EQ(DOTween::Pause(t), 2) << "an object matches the target and the id";
    EXPECT_EQ(DOTween::Pause("coin"), 1);
    EXPECT_EQ(DOTween::TotalPlayingTweens(), 0);
    EXPECT_TRUE(DOTween::IsTweening(t));
    EXPECT_FALSE(DOTween::IsTweening(t, true)) << "none of them plays";
    Frames(3);
    // Two frames of a 10-unit move in 1 s gave 2; the three paused frames add nothing, and the
    // three after DOPlay lead to 5.
    EXPECT_NEAR(t->position().x, 2.0f, 1e-4f);
    DOPlay(t);
    Frames(3);
    EXPECT_NEAR(t->position().x, 5.0f, 1e-4f);
    // The second "play" comes from the resume, so the callback is not limited to the first start.
    EXPECT_EQ(events, (std::vector<std::string>{"play", "pause", "play"}));
    EXPECT_EQ(DOTween::Kill(42), 0);
    EXPECT_EQ(DOKill(t), 2);
    EXPECT_FALSE(move->IsActive());
    EXPECT_FALSE(idIsObject->IsActive());
    // The coin tween is paused but alive, and it is the one that KillAll counts next.
    EXPECT_TRUE(byId->IsActive());
    EXPECT_EQ(DOTween::KillAll(), 1);
}

TEST_F(TweenFixture, TargetDestroyedFinishesQuietly) {
    GameObject* go = GameObject::Create("car");
    Tween* tw = DOMove(go->transform(), {0, 0, 10}, 2)->OnComplete(Note("complete"))->OnKill(Note("kill"));
    // A handle rather than the raw pointer, as it can still be asked after the tween has ended.
    TweenHandle h = tw;
    Frames(3);
    Object::Destroy(go);
    Frames(1);  // destroyed at the end of this frame
    // The object goes after the tweens have stepped, so the tween finds out one frame later and
    // ends without "complete".
    EXPECT_TRUE(h.IsActive());
    Frames(1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(events, std::vector<std::string>{"kill"});
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

// Outside code that runs inside a tween's step (its start callbacks, or the
// getter a tween reads its start value with) may delete the target at once;
// the step must then leave the deleted transform alone and the tween end quietly.
TEST_F(TweenFixture, TargetDeletedByCodeRunInsideTheStepIsNotWritten) {
    for (const std::string via : {"OnStart", "OnPlay", "getter"}) {
        SCOPED_TRACE(via);
        events.clear();
        Transform* t = NewTransform("car");
        // The reference reads as empty once the transform is deleted, while the raw pointer t
        // would dangle.
        Ref<Transform> target(t);
        auto clear = [this] { e.ClearScene(); };
        auto* tw = DOTween::To(
            [&, t, clear] {
                // Read before the scene is cleared, because t must not be touched afterwards.
                Vector3 p = t->position();
                if (via == "getter") clear();
                return p;
            },
            [&, t](Vector3 v) {
                if (!target)
                    events.push_back("written after deletion");
                else
                    t->SetPosition(v);
            },
            Vector3{0, 0, 10}, 2);
        // The target tells the tween which object to check; the lambdas alone do not show it.
        tw->SetTarget(t)->OnKill(Note("kill"));
        if (via == "OnStart") tw->OnStart(clear);
        if (via == "OnPlay") tw->OnPlay(clear);
        TweenHandle h = tw;
        Frames(3);
        EXPECT_FALSE(target);
        EXPECT_FALSE(h.IsActive());
        EXPECT_EQ(events, std::vector<std::string>{"kill"});
    }
}

TEST_F(TweenFixture, LinkedToAnObjectsActiveState) {
    GameObject* go = GameObject::Create("screen");
    Box a, b, c;
    Tween* killed = a.To(10, 1)->SetLink(go, LinkBehaviour::KillOnDisable);
    Tween* paused = b.To(10, 1)->SetLink(go, LinkBehaviour::PauseOnDisablePlayOnEnable);
    Tween* plain = c.To(10, 1)->SetTarget(go->transform());
    Frames(2);
    go->SetActive(false);
    Frames(2);
    EXPECT_FALSE(killed->IsActive());
    EXPECT_FALSE(paused->IsPlaying());
    // Four frames at 1 unit each, two of them while the object was inactive.
    EXPECT_NEAR(c.v, 4.0f, 1e-4f) << "a plain target keeps running while inactive";
    go->SetActive(true);
    Frames(2);
    // 2 units before the pause and 2 after it; a resume one frame late would give 3.
    EXPECT_NEAR(b.v, 4.0f, 1e-4f) << "resumed on the frame it was seen active";
    EXPECT_TRUE(plain->IsActive());
}

TEST_F(TweenFixture, CallbacksMayKillAndMakeTweens) {
    Box a, b, c, made;
    Tween* tb = b.To(10, 1);
    // a kills itself, b (later in the frame) and makes a new tween, all from one callback.
    Tween* ta = a.To(10, 1)->OnUpdate([&, tb] {
        // a stands at 2 after two frames and at 3 after three, so 2.5 picks the third frame with
        // no risk from rounding.
        if (a.v < 2.5f) return;
        DOTween::Kill(std::string("self"));
        tb->Kill();
        made.To(10, 1);
    });
    ta->SetId("self");
    // c's completion kills everything, itself included.
    c.To(1, 0.3f)->OnComplete([&] { DOTween::KillAll(); });
    Frames(3);
    EXPECT_FALSE(ta->IsActive());
    EXPECT_FALSE(tb->IsActive());
    EXPECT_NEAR(made.v, 0.0f, 1e-6f) << "made during the update: counts from the next frame";
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0) << "c's KillAll took the new one too";
    Frames(2);
    // b was made before a, so it had reached 3 when a's callback killed it; two more frames leave
    // it there.
    EXPECT_NEAR(b.v, 3.0f, 1e-4f) << "b took its frame-3 step before it was killed";
}

TEST_F(TweenFixture, TweenMadeByACallbackStartsNextFrame) {
    Box a, made;
    a.To(1, 0.2f)->OnComplete([&] { made.To(10, 1); });
    // The completion falls in this second frame; the new tween takes its first 0.1 s step in the
    // third and reaches 1.
    Frames(2);
    EXPECT_FLOAT_EQ(made.v, 0.0f);
    Frames(1);
    EXPECT_NEAR(made.v, 1.0f, 1e-4f);
}

TEST_F(TweenFixture, KillFromInsideItsOwnCompletionAndRestart) {
    Box a;
    int completes = 0;
    // Without this the completion would end the tween, and there would be nothing left to restart.
    Tween* t = a.To(10, 0.2f)->SetAutoKill(false);
    t->OnComplete([&, t] {
        if (++completes == 1)
            t->Restart();
        else
            t->Kill();
    });
    // It completes in frame 2, restarts, and completes again in frame 4; the last two frames show
    // that the kill holds.
    Frames(6);
    EXPECT_EQ(completes, 2);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenFixture, StaleHandlesNeverReachARecycledTween) {
    Box a, b;
    TweenHandle old = a.To(10, 1);
    Tween* oldRaw = old.Get();
    old.Kill();
    EXPECT_FALSE(old);
    EXPECT_FALSE(oldRaw->IsActive()) << "the memory is still the dead tween this frame";
    // The dead tween's memory becomes free for reuse during this frame.
    Frames(1);
    Tween* fresh = b.To(10, 1);
    EXPECT_EQ(fresh, oldRaw) << "the slot was recycled";
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(old.IsSet()) << "still remembers that a tween was assigned";
    // The handle's address now belongs to another tween, so these calls must do nothing to it.
    old.Kill();
    old.Pause();
    EXPECT_TRUE(fresh->IsPlaying());
    TweenHandle none;
    EXPECT_FALSE(none.IsSet());
    none.Kill();
    EXPECT_EQ(none.Get(), nullptr);
}

TEST_F(TweenFixture, HandlesFromAnEarlierEngineReadAsNone) {
    TweenHandle h;
    {
        Engine other;
        Box a;
        h = a.To(1, 1);
        EXPECT_TRUE(h.IsActive());
    }
    Box b;
    // A live tween in the present engine, which the old handle must not take for its own.
    b.To(1, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenFixture, ControlsOnNestedTweensAreIgnored) {
    LogCapture log;
    Box a;
    Tween* inner = a.To(10, 1);
    Sequence* s = DOTween::Sequence()->Append(inner);
    // Both calls are refused with a log entry, since the sequence drives its inner tweens; five
    // frames later the value is at 5 as if nothing had been asked.
    inner->Kill();
    inner->Pause();
    EXPECT_TRUE(inner->IsActive());
    EXPECT_TRUE(log.Contains("inside a sequence"));
    EXPECT_EQ(DOTween::Kill(TweenId(std::string("x"))), 0);
    Frames(5);
    EXPECT_NEAR(a.v, 5.0f, 1e-4f);
    s->Kill();
    EXPECT_FALSE(inner->IsActive()) << "killing the sequence kills what it holds";
}

TEST_F(TweenFixture, GotoCompleteAndElapsed) {
    Box a;
    int done = 0;
    Tween* t = a.To(10, 1)->SetLoops(3, LoopType::Yoyo)->OnComplete([&] { ++done; });
    EXPECT_FLOAT_EQ(t->Duration(), 3.0f);
    EXPECT_FLOAT_EQ(t->Duration(false), 1.0f);
    // 1.25 s is one full loop and 0.25 s of the way back: 10 - 2.5 = 7.5. Two more frames after
    // Play give 1.45 s and 5.5.
    t->Goto(1.25f);
    EXPECT_NEAR(a.v, 7.5f, 1e-4f);
    EXPECT_EQ(t->CompletedLoops(), 1);
    EXPECT_NEAR(t->Elapsed(), 1.25f, 1e-5f);
    EXPECT_FALSE(t->IsPlaying()) << "Goto pauses unless asked to play";
    Frames(2);
    EXPECT_NEAR(a.v, 7.5f, 1e-4f);
    t->Play();
    Frames(2);
    EXPECT_NEAR(a.v, 5.5f, 1e-4f);
    t->Complete();
    // The third yoyo loop runs forward again, so completion lands on the end value.
    EXPECT_FLOAT_EQ(a.v, 10.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenFixture, BadArgumentsAreLoggedNotFatal) {
    LogCapture log;
    Tween* noPoints = DOPath(NewTransform(), {}, 1);
    // Even with a null transform the call returns a tween, so the chained setters have something
    // to work on.
    Tween* nullMove = DOMove(nullptr, {1, 2, 3}, 1)->SetEase(Ease::OutBack);
    Box a;
    a.To(1, 1)->SetSpeedBased()->SetDelay(-1);
    // With a speed-based tween the duration argument is read as speed, so 0 is refused here.
    Tween* zeroSpeed = DOMoveX(NewTransform("z"), 5, 0)->SetSpeedBased();
    Frames(2);
    EXPECT_FALSE(noPoints->IsActive());
    EXPECT_FALSE(nullMove->IsActive());
    EXPECT_FALSE(zeroSpeed->IsActive());
    EXPECT_TRUE(log.Contains("at least one waypoint"));
    EXPECT_TRUE(log.Contains("DOMove: the transform is null"));
    EXPECT_TRUE(log.Contains("speed above 0"));
    EXPECT_TRUE(log.Contains("SetDelay needs seconds >= 0"));
}

}  // namespace
