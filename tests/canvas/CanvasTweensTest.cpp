/*
 * Runs canvas tweens and skeleton animations on a fixed step of 1/60 s, so each check falls at a
 * known time. The tween test starts several tweens on one object, looks halfway and after the end,
 * then destroys the target under a running tween. The skeleton test follows a queue of animations
 * through the Complete event, then pauses it and plays a one-shot.
 */
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "engine/canvas/CanvasTweens.h"
#include "engine/canvas/SkeletonAnimation.h"

using namespace engine;
using namespace canvastest;

TEST(CanvasTweens, ShortcutsReachTheirValuesAndDieWithTheTarget) {
    Engine e;
    Canvas* c = MakeCanvas();
    RectTransform* rt = MakeRect("bar", c->transform(), {100, 20});
    auto* img = rt->gameObject->AddComponent<Image>();
    img->type = Image::Type::Filled;
    img->SetFillAmount(0);
    auto* group = rt->gameObject->AddComponent<CanvasGroup>();
    auto* ps = MakeRect("glow", rt, {1, 1})->gameObject->AddComponent<ParticleSystem>();
    ps->SetTintColor({1, 1, 1, 0});

    DOAnchorPos(rt, {30, -40}, 0.5f)->SetEase(Ease::Linear);
    DOSizeDelta(rt, {200, 40}, 0.5f);
    DOFillAmount(img, 2.0f, 0.5f);  // clamped to a full bar
    DOFade(group, 0, 0.5f);
    DOColor(img, Color::Red(), 0.5f);
    DOTintFade(ps, 100 / 255.0f, 0.5f);
    // 15 frames are 0.25 s of 0.5 s. The x value moves one unit a frame, so the tolerance of 0.6
    // would catch a tween that is a whole frame off.
    e.Run(15, 1 / 60.f);
    EXPECT_NEAR(rt->anchoredPosition().x, 15, 0.6f) << "halfway on a linear ease";
    e.Run(30, 1 / 60.f);
    EXPECT_EQ(rt->anchoredPosition(), (Vector2{30, -40}));
    EXPECT_EQ(rt->sizeDelta, (Vector2{200, 40}));
    EXPECT_FLOAT_EQ(img->fillAmount(), 1);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_EQ(img->color, Color::Red());
    EXPECT_NEAR(ps->TintColor().a, 0.39215687f, 1e-6);

    auto* t = DOAnchorPosY(rt, 500, 1);
    (void)t;
    Object::Destroy(rt->gameObject);
    // 70 frames are about 1.17 s, longer than the 1 s tween, so its whole planned span passes
    // without the target.
    e.Run(70, 1 / 60.f);  // no crash: the tween ended with its target
    SUCCEED();
}

TEST(SkeletonAnimation, PlaysNamedAnimationsAndReportsCompletion) {
    Engine e;
    GameObject* g = GameObject::Create("chest");
    auto* s = g->AddComponent<SkeletonAnimation>();
    // Lengths are given by hand in seconds; the frame counts below are chosen around them.
    s->durations = {{"open", 1.5f}, {"tiaodong", 0.5f}, {"idle", 1.0f}};
    std::vector<std::string> done;
    s->Complete.AddListener([&](TrackEntry& t) { done.push_back(t.animation); });
    auto entry = s->SetAnimation(0, "open", false);
    ASSERT_TRUE(entry);
    s->AddAnimation(0, "idle", true);
    e.Run(80, 1 / 60.f);  // 1.33 s
    EXPECT_TRUE(done.empty());
    e.Run(20, 1 / 60.f);  // 1.67 s: open done, idle running
    EXPECT_EQ(done, (std::vector<std::string>{"open"}));
    EXPECT_EQ(s->AnimationName(), "idle");
    // Now at 3.67 s. Idle began at 1.5 s when open ended, so its 1 s passes finish at 2.5 s and
    // 3.5 s.
    e.Run(120, 1 / 60.f);
    EXPECT_EQ(std::count(done.begin(), done.end(), "idle"), 2) << "a looping animation completes every pass";

    s->timeScale = 0;  // paused
    size_t before = done.size();
    e.Run(120, 1 / 60.f);
    EXPECT_EQ(done.size(), before);
    s->timeScale = 1;
    // The name has no entry in durations, so no track entry comes back.
    EXPECT_FALSE(s->SetAnimation(0, "missing", false));
    auto once = s->SetAnimation(0, "tiaodong", false);
    e.Run(40, 1 / 60.f);
    EXPECT_FALSE(s->IsPlaying()) << "a one-shot holds its last pose and stops playing";
    EXPECT_EQ(done.back(), "tiaodong");
}
