// DOMove and DOLocalMove write their transform directly. Each case runs one of
// them beside the same move made the general way (a value tween over a getter
// and a setter) on a twin object, and the two must agree to the bit, frame by
// frame, through every change the case makes on the way.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "TweenTestSupport.h"

using namespace engine;
using tweentest::TweenFixture;

namespace {

// One object moved by the shortcut, its twin by a general tween, each under
// its own parent so that parents can be moved and swapped mid-run.
struct Pair {
    Transform* fast;
    Transform* plain;
    Transform* fastParent;
    Transform* plainParent;
};

// One row of the table: how the two tweens are set up, and what happens to them on the way. The
// rows fill the fields by position, so a new field belongs at the end with a default, as the last
// two have.
struct MoveCase {
    const char* name;
    bool world;
    bool snapping;
    Ease ease;
    // -1 repeats without end; such a case is ended by the cleanup in Run.
    int loops;
    LoopType loopType;
    bool relative;
    bool from;
    // Runs between frames; frame counts from 1.
    std::function<void(TweenFixture&, Pair&, Tween* fast, Tween* plain, int frame)> during;
    EaseFunction customEase = {};  // set on both in place of `ease`
    bool anchored = false;         // the moved objects' transforms have an anchor offset
};

// A transform placed at an offset from its local position, as a UI rectangle
// is placed from its anchors.
class AnchoredTransform : public Transform {
public:
    AnchoredTransform() : Transform(true) {}
    // The twin meets this offset through position() and SetPosition(), so a world move by the
    // shortcut has to account for it in the same way to land on the same bits.
    Vector3 LocalOffset() const override { return {0.375f, -1.25f, 0.5f}; }
};

// MakePair builds two equal set-ups and Run drives one case on them. Both tweens get the same
// settings and frames, so any difference in the result comes from the way the transform is
// written.
struct MoveTween : TweenFixture {
    Pair MakePair(bool anchored) {
        auto moved = [&](const char* name) {
            return anchored ? GameObject::Create<AnchoredTransform>(name)->transform() : NewTransform(name);
        };
        Pair p{moved("fast"), moved("plain"), NewTransform("fastParent"), NewTransform("plainParent")};
        // Turned, moved and unevenly scaled parents make world and local positions differ on every
        // axis, so a mix-up of the two spaces cannot go unnoticed.
        for (Transform* parent : {p.fastParent, p.plainParent}) {
            parent->localPosition = {1.5f, -2, 0.25f};
            parent->localRotation = Quaternion::Euler(10, 35, -20);
            parent->localScale = {1.25f, 0.8f, 2};
        }
        p.fast->SetParent(p.fastParent, false);
        p.plain->SetParent(p.plainParent, false);
        // Set after the parenting, so that attaching to the parent has no say in the start
        // position.
        p.fast->localPosition = p.plain->localPosition = {0.3f, 0.7f, -1.1f};
        return p;
    }

    void Run(const MoveCase& c) {
        SCOPED_TRACE(c.name);
        Pair p = MakePair(c.anchored);
        const Vector3 end{3.25f, -1.5f, 7.75f};
        // 1.3 s is not a multiple of the 0.07 s frame (about 18.6 frames), so loops end between
        // frames and the time left over must be carried into the next loop in the same way.
        ValueTween<Vector3>* fast =
            c.world ? DOMove(p.fast, end, 1.3f, c.snapping) : DOLocalMove(p.fast, end, 1.3f, c.snapping);
        Transform* t = p.plain;
        ValueTween<Vector3>* plain =
            c.world
                ? DOTween::To([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, 1.3f)
                : DOTween::To([t] { return t->localPosition; }, [t](Vector3 v) { t->localPosition = v; }, end,
                              1.3f);
        // The general tween knows its object just through two lambdas. Without a target it would
        // run on after the object is destroyed, and call them on a dead transform.
        plain->SetTarget(t);
        for (ValueTween<Vector3>* tw : {fast, plain}) {
            tw->SetSnapping(c.snapping)
                ->SetEase(c.ease)
                ->SetLoops(c.loops, c.loopType)
                ->SetRelative(c.relative);
            // Comes after the named ease and replaces it, which is why the custom case can leave
            // that one unset.
            if (c.customEase) tw->SetEase(c.customEase);
            if (c.from) tw->From();
        }
        // Taken now, since p.fast may dangle later and could not be asked for its id then.
        const ObjectId fastId = p.fast->Id();
        std::vector<std::string> fastEvents, plainEvents;
        // The callbacks write into these lists: whatever is still running
        // ends before they go, also when an assertion leaves early.
        struct KillOnExit {
            // Locals are destroyed in reverse order, so this object has to be declared after the
            // two lists. It also keeps endless tweens of one case out of the next.
            ~KillOnExit() { DOTween::KillAll(); }
        } killOnExit;
        fast->OnStepComplete([&] { fastEvents.push_back("loop"); })
            ->OnComplete([&] { fastEvents.push_back("complete"); })
            ->OnKill([&] { fastEvents.push_back("kill"); });
        plain->OnStepComplete([&] { plainEvents.push_back("loop"); })
            ->OnComplete([&] { plainEvents.push_back("complete"); })
            ->OnKill([&] { plainEvents.push_back("kill"); });
        // 2.8 s in all: one loop of 1.3 s ends in frame 19 and two in frame 38, while cases with
        // three or more are cut off in their third loop.
        for (int frame = 1; frame <= 40; ++frame) {
            Frames(1, 0.07f);
            // Runs after the step and before the comparison, so a change made here first affects
            // the tweens in the next frame.
            if (c.during) c.during(*this, p, fast, plain, frame);
            ASSERT_EQ(fast->IsActive(), plain->IsActive()) << "frame " << frame;
            // Once the object is gone there are no positions to read, but the check above still
            // compares the two tweens in the remaining frames.
            if (!Object::Lookup(fastId)) continue;
            // The stored local position is compared for world moves too, as it is the value both
            // ways end up writing. There is no tolerance: the same arithmetic in another order
            // could already fail here.
            const Vector3 a = p.fast->localPosition, b = p.plain->localPosition;
            ASSERT_EQ(a.x, b.x) << "frame " << frame;
            ASSERT_EQ(a.y, b.y) << "frame " << frame;
            ASSERT_EQ(a.z, b.z) << "frame " << frame;
        }
        // Also compares the order, and what is absent: a killed pair must both lack "complete".
        EXPECT_EQ(fastEvents, plainEvents);
    }
};

TEST_F(MoveTween, WritesWhatTheGeneralTweenWrites) {
    auto reparent = [](TweenFixture& f, Pair& p, Tween*, Tween*, int frame) {
        if (frame == 5) {
            // A world move must now work out a different local position for the same world path; a
            // parent pose remembered from earlier frames would show at once.
            p.fastParent->localPosition += Vector3{0, 1, 0};
            p.plainParent->localPosition += Vector3{0, 1, 0};
        }
        if (frame == 9) {  // out from under the parent, then under a new one
            p.fast->SetParent(nullptr);
            p.plain->SetParent(nullptr);
        }
        if (frame == 12) {
            Transform* a = f.NewTransform("fastNew");
            Transform* b = f.NewTransform("plainNew");
            a->localRotation = b->localRotation = Quaternion::Euler(0, -70, 5);
            a->localScale = b->localScale = {2, 2, 0.5f};
            p.fast->SetParent(a, false);
            p.plain->SetParent(b, true);
            // The two calls above pass different flags and may leave different local positions.
            // Copying one to the other puts the pair on equal terms again, while the tweens keep
            // running under their new parents.
            p.fast->localPosition = p.plain->localPosition;
        }
    };
    auto destroy = [](TweenFixture&, Pair& p, Tween*, Tween*, int frame) {
        if (frame == 7) {
            // The parents are destroyed, not the moved objects themselves, so the end reaches the
            // tweens' targets through the hierarchy.
            Object::Destroy(p.fastParent->gameObject);
            Object::Destroy(p.plainParent->gameObject);
        }
    };
    auto kill = [](TweenFixture&, Pair&, Tween* a, Tween* b, int frame) {
        if (frame == 6) {
            a->Kill();
            b->Kill();
        }
    };
    auto complete = [](TweenFixture&, Pair&, Tween* a, Tween* b, int frame) {
        // Completing in frame 4 skips the rest of both loops. With two yoyo loops the finished
        // position is the start again, not the end value.
        if (frame == 4) {
            a->Complete();
            b->Complete();
        }
    };
    auto pauseAndGoto = [](TweenFixture&, Pair&, Tween* a, Tween* b, int frame) {
        // Goto pauses the tween at 0.9 s, so the pair must hold still until Play after frame 8 and
        // go on from there.
        if (frame == 3) {
            a->Goto(0.9f);
            b->Goto(0.9f);
        }
        if (frame == 8) {
            a->Play();
            b->Play();
        }
    };
    auto snapLater = [](TweenFixture&, Pair&, Tween* a, Tween* b, int frame) {
        // The cast holds because Run passes in the ValueTween<Vector3> pointers it made. Steps 7
        // to 13 are taken with snapping on, the later ones with it off.
        if (frame == 6)
            for (Tween* t : {a, b}) static_cast<ValueTween<Vector3>*>(t)->SetSnapping(true);
        if (frame == 13)
            for (Tween* t : {a, b}) static_cast<ValueTween<Vector3>*>(t)->SetSnapping(false);
    };
    const EaseFunction wobble = [](float time, float duration, float, float) {
        const float f = time / duration;
        // Half-way this gives about 0.256, and at the end about 1.103: a curve that does not
        // finish on 1, so neither tween may take that for granted.
        return f + 0.25f * std::sin(f * 9.0f);
    };
    // Positional rows, in the order of MoveCase. An empty {} for the step function means that
    // nothing is changed on the way, and for the custom ease that the named one is used.
    const MoveCase cases[] = {
        {"world, OutQuad, endless restarts",
         true,
         false,
         Ease::OutQuad,
         -1,
         LoopType::Restart,
         false,
         false,
         {}},
        {"local, OutBack yoyo", false, false, Ease::OutBack, 3, LoopType::Yoyo, false, false, {}},
        {"world, incremental, relative",
         true,
         false,
         Ease::InOutSine,
         4,
         LoopType::Incremental,
         true,
         false,
         {}},
        {"local, snapping, From", false, true, Ease::OutElastic, 2, LoopType::Yoyo, false, true, {}},
        {"world, From relative", true, false, Ease::Linear, 1, LoopType::Restart, true, true, {}},
        {"world, parent moved and swapped mid-run", true, false, Ease::InQuad, -1, LoopType::Yoyo, false,
         false, reparent},
        {"local, parent moved and swapped mid-run", false, false, Ease::InQuad, -1, LoopType::Yoyo, false,
         false, reparent},
        {"world, target destroyed mid-run", true, false, Ease::OutQuad, -1, LoopType::Restart, false, false,
         destroy},
        {"world, killed", true, false, Ease::OutQuad, 2, LoopType::Restart, false, false, kill},
        {"local, completed early", false, false, Ease::OutCubic, 2, LoopType::Yoyo, false, false, complete},
        {"world, Goto then play", true, false, Ease::OutQuad, 3, LoopType::Restart, false, false,
         pauseAndGoto},
        {"world, snapping switched on and off mid-run", true, false, Ease::OutQuad, -1, LoopType::Restart,
         false, false, snapLater},
        {"world, custom ease", true, false, Ease::Unset, -1, LoopType::Yoyo, false, false, {}, wobble},
        {"world, anchored transforms",
         true,
         false,
         Ease::OutQuad,
         -1,
         LoopType::Restart,
         false,
         false,
         reparent,
         {},
         true},
        {"local, anchored transforms",
         false,
         false,
         Ease::OutQuad,
         2,
         LoopType::Yoyo,
         false,
         false,
         {},
         {},
         true},
    };
    // An assertion that fails in Run leaves just that call, so the remaining cases are still
    // tried.
    for (const MoveCase& c : cases) Run(c);
}

// The manager checks a parent's pose once for a row of its children's moves.
// A move of the parent itself, or of one further up, or any other tween
// between them, must make the next child see the parent's new pose.
TEST_F(MoveTween, SiblingsInARowSeeTheirParentMovedBetweenThem) {
    // Three levels, so that a child's world pose can change through its parent or through the
    // grandparent. The transforms belong to the engine's scene; the struct merely points at them.
    struct Tree {
        Transform *grand, *parent, *child[4];
    };
    auto build = [this](const char* prefix) {
        Tree t{NewTransform(std::string(prefix) + "grand"), NewTransform(std::string(prefix) + "parent"), {}};
        t.parent->SetParent(t.grand, false);
        // Rotation above and uneven scale below make the order of the transforms count, so a pose
        // that is out of date gives visibly different local positions.
        t.grand->localRotation = Quaternion::Euler(0, 40, 10);
        t.parent->localPosition = {2, 0.5f, -1};
        t.parent->localScale = {1.5f, 1, 0.75f};
        for (int i = 0; i < 4; ++i) {
            t.child[i] = NewTransform(std::string(prefix) + "child" + std::to_string(i));
            t.child[i]->SetParent(t.parent, false);
            t.child[i]->localPosition = {static_cast<float>(i), 1, 0};
        }
        return t;
    };
    Tree fast = build("fast"), plain = build("plain");
    // The general forms of the two shortcuts, with the durations built in: 1.1 s for world moves
    // and 0.9 s for local ones, to match the calls on the fast tree.
    auto worldMove = [](Transform* t, Vector3 end) {
        return DOTween::To([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, 1.1f)
            ->SetTarget(t);
    };
    auto localMove = [](Transform* t, Vector3 end) {
        return DOTween::To([t] { return t->localPosition; }, [t](Vector3 v) { t->localPosition = v; }, end,
                           0.9f)
            ->SetTarget(t);
    };
    // The same order of steps in both trees: child, parent, child, grandparent,
    // child, a general tween on the parent, child.
    DOMove(fast.child[0], {5, 5, 5}, 1.1f)->SetLoops(-1);
    // Tweens step in the order they were made, so in each frame this one runs between the first
    // and the second child. A parent pose worked out for child 0 is out of date when child 1 is
    // written.
    DOLocalMove(fast.parent, {-3, 2, 4}, 0.9f)->SetLoops(-1, LoopType::Yoyo);
    DOMove(fast.child[1], {-5, 1, 2}, 1.1f)->SetLoops(-1);
    // Moves the parent in the world without touching its local values, so a check of the parent
    // alone would miss it.
    DOLocalMove(fast.grand, {1, -4, 0}, 0.9f)->SetLoops(-1, LoopType::Yoyo);
    DOMove(fast.child[2], {0, 7, -3}, 1.1f)->SetLoops(-1);
    // The same shortcut is used in both trees: here it just has to change the parent between two
    // children.
    DOScale(fast.parent, 2.0f, 0.8f)->SetLoops(-1, LoopType::Yoyo);
    DOMove(fast.child[3], {4, -2, 6}, 1.1f)->SetLoops(-1);
    // The two trees share no transform, so it does not matter that this set steps after the fast
    // one; what counts is the same order within each tree.
    worldMove(plain.child[0], {5, 5, 5})->SetLoops(-1);
    localMove(plain.parent, {-3, 2, 4})->SetLoops(-1, LoopType::Yoyo);
    worldMove(plain.child[1], {-5, 1, 2})->SetLoops(-1);
    localMove(plain.grand, {1, -4, 0})->SetLoops(-1, LoopType::Yoyo);
    worldMove(plain.child[2], {0, 7, -3})->SetLoops(-1);
    DOScale(plain.parent, 2.0f, 0.8f)->SetLoops(-1, LoopType::Yoyo);
    worldMove(plain.child[3], {4, -2, 6})->SetLoops(-1);
    // Every tween here loops without end and has to be stopped before the test leaves, also when
    // an assertion fails.
    struct KillOnExit {
        ~KillOnExit() { DOTween::KillAll(); }
    } killOnExit;
    // 2.1 s, enough for each tween to finish a loop and be well into its second.
    for (int frame = 1; frame <= 30; ++frame) {
        Frames(1, 0.07f);
        for (int i = 0; i < 4; ++i) {
            // The children's ends are given in world space, so their local positions depend on the
            // parent pose used in that very step.
            const Vector3 a = fast.child[i]->localPosition, b = plain.child[i]->localPosition;
            ASSERT_EQ(a.x, b.x) << "child " << i << ", frame " << frame;
            ASSERT_EQ(a.y, b.y) << "child " << i << ", frame " << frame;
            ASSERT_EQ(a.z, b.z) << "child " << i << ", frame " << frame;
        }
    }
}

TEST_F(MoveTween, DestroyedTargetEndsTheTweenQuietly) {
    Transform* t = NewTransform();
    std::vector<std::string> seen;
    Tween* tw = DOMove(t, {0, 5, 0}, 1)->OnComplete([&] { seen.push_back("complete"); })->OnKill([&] {
        seen.push_back("kill");
    });
    Frames(3);
    Object::Destroy(t->gameObject);
    // Two seconds, far beyond the 0.7 s that were left: a tween that ran on would have reported
    // "complete" by now.
    Frames(20);
    // The raw pointer can still be asked because no tween has been made since that could have
    // taken over its memory.
    EXPECT_FALSE(tw->IsActive());
    EXPECT_EQ(seen, std::vector<std::string>{"kill"});
}

}  // namespace
