/*
 * Checks when the parts of a Sequence run, in what order, and what happens to them on loops,
 * refusal, destruction and kill. Callbacks made by the Timeline fixture write the engine time into
 * a map and the name into the event list as the frames are ticked. The tests then compare times,
 * order and tweened values with the layout they built. A sequence is put together before its first
 * tick, since later additions are refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "TweenTestSupport.h"
#include "engine/core/Log.h"

using namespace engine;
using tweentest::TweenFixture;

namespace {

// Records the engine time at which named things happen.
struct Timeline : TweenFixture {
    // Keeps the latest time for each name, while events keeps every call in order. Absence is
    // tested with count(), because operator[] would insert the name with time 0.
    std::map<std::string, double> at;
    TweenCallback Mark(const std::string& name) {
        return [this, name] {
            at[name] = Now();
            events.push_back(name);
        };
    }
    // The tween reads and writes v by reference, so v must live as long as the tween can be
    // ticked. Linear easing makes the values easy to work out; a test may set another ease on the
    // result.
    ValueTween<float>* Value(float& v, float end, float duration, const std::string& name) {
        return DOTween::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration)
            ->SetEase(Ease::Linear)
            ->OnStart(Mark(name + ".start"))
            ->OnComplete(Mark(name + ".end"));
    }
};

TEST_F(Timeline, PopUpOpeningLandsWhereTheScreenExpects) {
    // title 0.6 -> two callbacks -> main button 1.2 -> callback -> secondary 1.2.
    float title = 2.5f, main = 0, second = 0;
    Sequence* s = DOTween::Sequence();
    s->Append(Value(title, 1, 0.6f, "title")->SetEase(Ease::OutElastic, 0))
        ->AppendCallback(Mark("panel"))
        ->AppendCallback(Mark("unlock"))
        ->Append(Value(main, 1, 1.2f, "main")->SetEase(Ease::OutElastic, 0))
        ->AppendCallback(Mark("cb"))
        ->Append(Value(second, 1, 1.2f, "second"))
        ->OnComplete(Mark("seq.end"));
    // 0.6 + 1.2 + 1.2 = 3.0; callbacks take no time.
    EXPECT_FLOAT_EQ(s->Duration(), 3.0f);
    Frames(31);
    EXPECT_NEAR(at["title.end"], 0.6, 1e-6);
    EXPECT_NEAR(at["panel"], 0.6, 1e-6);
    EXPECT_NEAR(at["unlock"], 0.6, 1e-6);
    EXPECT_NEAR(at["main.start"], 0.6, 1e-6) << "touched on the frame that reaches its place";
    EXPECT_NEAR(at["main.end"], 1.8, 1e-6);
    EXPECT_NEAR(at["cb"], 1.8, 1e-6);
    EXPECT_NEAR(at["second.end"], 3.0, 1e-6);
    EXPECT_NEAR(at["seq.end"], 3.0, 1e-6);
    // Several events share the frames at 0.6 and 1.8, so the times alone can't show their order. A
    // tween's end comes before the callbacks appended behind it, and those come before the next
    // start.
    std::vector<std::string> order{"title.start", "title.end", "panel",        "unlock",     "main.start",
                                   "main.end",    "cb",        "second.start", "second.end", "seq.end"};
    EXPECT_EQ(events, order);
    EXPECT_FLOAT_EQ(title, 1.0f);
    EXPECT_FLOAT_EQ(second, 1.0f);
}

TEST_F(Timeline, AppendJoinInsertAndIntervals) {
    float a = 0, b = 0, c = 0;
    Sequence* s = DOTween::Sequence();
    s->Append(Value(a, 1, 1, "a"))                       // 0 .. 1
        ->AppendInterval(0.5f)                           // 1 .. 1.5
        ->Join(Value(b, 1, 0.3f, "b"))                   // joins the interval's start: 1 .. 1.3
        ->Insert(0.2f, Value(c, 1, 0.2f, "c"))           // 0.2 .. 0.4
        ->AppendCallback(Mark("x"))                      // 1.5
        ->Join(Value(b, 2, 0.2f, "b2")->SetDelay(0.1f))  // the callback's place + its delay: 1.6 .. 1.8
        ->PrependInterval(1);                            // everything one second later
    // The last part, b2, ends at 1.8, beyond the appended end at 1.5. With the second put in front
    // the total is 2.8.
    EXPECT_FLOAT_EQ(s->Duration(), 2.8f);
    Frames(30);
    EXPECT_NEAR(at["a.start"], 1.0, 1e-6);
    EXPECT_NEAR(at["a.end"], 2.0, 1e-6);
    EXPECT_NEAR(at["c.start"], 1.2, 1e-6) << "its start frame";
    EXPECT_NEAR(at["c.end"], 1.4, 1e-6);
    EXPECT_NEAR(at["b.end"], 2.3, 1e-6);
    EXPECT_NEAR(at["x"], 2.5, 1e-6);
    EXPECT_NEAR(at["b2.end"], 2.8, 1e-6);
    // Both b tweens drive the same variable one after the other: to 1 by 2.3, then on to 2 by 2.8.
    EXPECT_FLOAT_EQ(b, 2.0f);
}

TEST_F(Timeline, ElementsStartMidFrameAndReadTheirStartWhenReached) {
    // A move that starts at 0.25 is a quarter frame in on the frame at 0.3.
    float v = 0, w = 5;
    Sequence* s = DOTween::Sequence();
    s->Insert(0.25f, Value(v, 1, 1, "v"));
    // Append goes to the end of what is already there, so after the inserted 0.25 .. 1.25 this
    // move runs from 1.25 to 2.25.
    s->Append(DOTween::To([&] { return w; }, [&](float x) { w = x; }, 0.0f, 1.0f)->SetEase(Ease::Linear));
    Frames(3);
    EXPECT_NEAR(v, 0.05f, 1e-5f);
    Frames(9);
    w = 9;  // changed before the second move begins at 1.25: it starts from 9
    // Now at 1.4, 0.15 s into the second move: 9 - 1.35 = 7.65. A start value read when the tween
    // was made would give 5 - 0.75 = 4.25.
    Frames(2);
    EXPECT_NEAR(w, 9 - 9 * 0.15f, 1e-4f);
}

TEST_F(Timeline, EndlessBarrierArmCycle) {
    // Turn up 3 s, hold 3, turn back 3, hold 3, for ever; loop restarts at 12.
    Transform* arm = NewTransform("arm");
    Sequence* s = DOTween::Sequence();
    s->Append(DOLocalRotate(arm, {90, 0, 0}, 3))
        ->AppendInterval(3)
        ->Append(DOLocalRotate(arm, {0, 0, 0}, 3))
        ->AppendInterval(3)
        ->SetLoops(-1);
    auto angle = [&] { return Quaternion::Angle(arm->localRotation, Quaternion::Identity()); };
    Frames(30, 0.1f);
    EXPECT_NEAR(angle(), 90.0f, 0.05f);
    Frames(30);
    EXPECT_NEAR(angle(), 90.0f, 0.05f) << "held";
    Frames(15);  // 7.5: half way back with out-quad
    // Out-quad at half time is 1 - 0.5 x 0.5 = 0.75, so three quarters of the way back is done and
    // 22.5 degrees are left.
    EXPECT_NEAR(angle(), 90.0f - 90.0f * 0.75f, 0.1f);
    Frames(45);  // 12: back down, loop restarts
    EXPECT_NEAR(angle(), 0.0f, 0.05f);
    Frames(15);  // 13.5: second loop, half way up again
    EXPECT_NEAR(angle(), 67.5f, 0.1f);
    EXPECT_EQ(DOTween::TotalPlayingTweens(), 1) << "the nested turns are not counted";
    // An endless sequence doesn't finish by itself. Killing it takes its nested turns along, so
    // the count drops to zero.
    s->Kill();
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(Timeline, YoyoSequenceRunsItsCallbacksBackwards) {
    float v = 0;
    Sequence* s = DOTween::Sequence();
    s->AppendCallback(Mark("c0"))
        ->Append(Value(v, 10, 1, "v"))
        ->AppendCallback(Mark("c1"))
        ->SetLoops(2, LoopType::Yoyo)
        ->OnStepComplete(Mark("step"));
    Frames(5);
    EXPECT_NEAR(v, 5.0f, 1e-4f);
    // Half a second into the way back the value is again 10 x 0.5 = 5.
    Frames(10);  // 1.5: coming back
    EXPECT_NEAR(v, 5.0f, 1e-4f);
    Frames(5);
    EXPECT_NEAR(v, 0.0f, 1e-4f);
    // The way back runs c0 again when it reaches the start, before the step event. At the turning
    // point c1 is not run a second time, and the nested tween reports neither start nor end in
    // reverse.
    std::vector<std::string> expected{"c0", "v.start", "v.end", "c1", "step", "c0", "step"};
    EXPECT_EQ(events, expected);
}

TEST_F(Timeline, RestartLoopsReplayCallbacksAndNestedCompletion) {
    float v = 0;
    Sequence* s = DOTween::Sequence();
    s->AppendCallback(Mark("c0"))->Append(Value(v, 10, 0.5f, "v"))->SetLoops(3);
    Frames(15);
    EXPECT_FLOAT_EQ(v, 10.0f);
    // OnStart of the nested tween comes once for the whole run, while its OnComplete and the
    // callback come in each of the three loops.
    std::vector<std::string> expected{"c0", "v.start", "v.end", "c0", "v.end", "c0", "v.end"};
    EXPECT_EQ(events, expected);
}

TEST_F(Timeline, NothingCanBeAddedOnceStarted) {
    // Must exist before the refused calls, so that it catches their messages.
    LogCapture log;
    float v = 0, w = 0;
    Sequence* s = DOTween::Sequence();
    s->Append(Value(v, 1, 1, "v"));
    Frames(1);
    Tween* late = Value(w, 1, 1, "w");
    // All three additions are refused: the item count stays 1 and the duration 1.0.
    s->Append(late)->AppendCallback(Mark("never"))->AppendInterval(2);
    EXPECT_EQ(s->ItemCount(), 1);
    EXPECT_FLOAT_EQ(s->Duration(), 1.0f);
    EXPECT_TRUE(log.Contains("nothing can be added once the sequence has started"));
    EXPECT_FALSE(late->IsNested()) << "the refused tween runs on its own";
    Frames(10);
    EXPECT_FLOAT_EQ(w, 1.0f);

    // A tween that already runs cannot be nested either.
    Tween* running = Value(v, 0, 1, "running");
    // One frame is enough for the tween to count as started.
    Frames(1);
    Sequence* s2 = DOTween::Sequence();
    s2->Append(running);
    EXPECT_EQ(s2->ItemCount(), 0);
    EXPECT_TRUE(log.Contains("already started"));
}

TEST_F(Timeline, NestedTargetDestroyedTheRestRunsOn) {
    GameObject* go = GameObject::Create("gone");
    float v = 0;
    Sequence* s = DOTween::Sequence();
    s->Append(DOMoveX(go->transform(), 5, 1)->OnComplete(Mark("move.end")))
        ->Append(Value(v, 1, 1, "v"))
        ->OnComplete(Mark("seq.end"));
    // The target goes at 0.3 s, in the middle of its move.
    Frames(3);
    Object::Destroy(go);
    Frames(20);
    EXPECT_EQ(at.count("move.end"), 0u);
    EXPECT_FLOAT_EQ(v, 1.0f);
    // The dead move keeps its second in the layout: the value still runs from 1 to 2, so the end
    // stays at 2.0.
    EXPECT_NEAR(at["seq.end"], 2.0, 1e-6);
}

TEST_F(Timeline, NestedSequences) {
    float a = 0, b = 0;
    Sequence* inner = DOTween::Sequence();
    inner->Append(Value(a, 1, 0.5f, "a"))->AppendCallback(Mark("inner.cb"));
    Sequence* outer = DOTween::Sequence();
    outer->AppendInterval(0.5f)->Append(inner)->Append(Value(b, 1, 0.5f, "b"));
    EXPECT_FLOAT_EQ(outer->Duration(), 1.5f);
    Frames(15);
    // The callback is 0.5 into the inner sequence, which itself begins at 0.5 in the outer one.
    EXPECT_NEAR(at["inner.cb"], 1.0, 1e-6);
    EXPECT_NEAR(at["b.end"], 1.5, 1e-6);
    EXPECT_FALSE(outer->IsActive());
}

TEST_F(Timeline, CompleteAndKillWithComplete) {
    float v = 0;
    Sequence* s = DOTween::Sequence();
    s->Append(Value(v, 1, 1, "v"))
        ->AppendCallback(Mark("inner"))
        ->SetId(7)
        ->OnComplete(Mark("done"))
        ->OnKill(Mark("killed"));
    Frames(2);
    // Completes at 0.2 s by jumping to the end. The nested tween gets its final value and its
    // OnComplete, but the callback appended after it is passed over.
    DOTween::Kill(7, true);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(at.count("inner"), 0u) << "a jump skips the sequence's own callbacks";
    EXPECT_EQ(at.count("v.end"), 1u);
    // A map count is 0 or 1, so these lines show that an event happened, not how often.
    EXPECT_EQ(at.count("done"), 1u);
    EXPECT_EQ(at.count("killed"), 1u);
    EXPECT_FALSE(s->IsActive());
}

}  // namespace
