#include <cmath>

#include "UiTestSupport.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/SkeletonAnimation.h"
#include "ui/UIEffects.h"

using namespace uitest;

namespace {

class AnimationTest : public UiTest {
protected:
    TestPopup* OpenPopup(int level = 0) {
        App_61::gameData->level = level;
        ui->OpenUI(EUITYPE::UISet_61);
        return Screen<TestPopup>(EUITYPE::UISet_61);
    }
    // Frames until game time reaches `t` seconds after the open (the open ran
    // before the first of them).
    void RunTo(float t) {
        while (engine::Time::time() < t - 1e-4f) Frame();
    }
    static float Sx(engine::Transform* t) { return t->localScale.x; }
};

// Tweens start counting on the frame after they are made, so every instant
// below is allowed one frame.
constexpr float kFrame = 1 / 60.f + 1e-3f;

TEST_F(AnimationTest, PopupOpenTimeline) {
    bool cbRan = false;
    App_61::gameData->level = 0;
    ui->OpenUI(EUITYPE::UISet_61);
    TestPopup* p = Screen<TestPopup>(EUITYPE::UISet_61);
    ASSERT_NE(p, nullptr);
    // OnEnter already ran the open without a callback; run a second open on
    // the same parts to watch the callback instant as well.
    p->OpenAni([&] { cbRan = true; });
    EXPECT_EQ(Locks().isPlayAnctionCount(), 2);
    EXPECT_FLOAT_EQ(Sx(p->title.Get()), 2.5f);
    EXPECT_EQ(Sx(p->content.Get()), 0);

    RunTo(0.6f - kFrame);
    EXPECT_TRUE(Locks().isPlayAnction()) << "presses still blocked before the title lands";
    RunTo(0.6f + kFrame);
    EXPECT_NEAR(Sx(p->title.Get()), 1, 1e-3) << "title landed at 0.6";
    EXPECT_FALSE(Locks().isPlayAnction()) << "unlocked at 0.6";
    EXPECT_GE(Sx(p->content.Get()), 0.4f) << "the panel pops from 0.4";

    RunTo(1.0f - kFrame);
    EXPECT_EQ(Sx(p->btn_Close->transform()), 0) << "close button flat until 1.0";
    RunTo(1.3f + kFrame);
    EXPECT_NEAR(Sx(p->btn_Close->transform()), 1, 1e-3) << "close button grown by 1.3";

    RunTo(1.8f - kFrame);
    EXPECT_FALSE(cbRan);
    RunTo(1.8f + kFrame);
    EXPECT_TRUE(cbRan) << "callback when the main button has grown";
    EXPECT_NEAR(Sx(p->doubleBtn.Get()), 1, 0.2) << "main button grown (it breathes from here)";

    RunTo(3.0f - 0.1f);
    EXPECT_LT(Sx(p->nothanksBtn.Get()), 1.2f);
    RunTo(3.0f + kFrame);
    EXPECT_NEAR(Sx(p->nothanksBtn.Get()), 1, 1e-3) << "secondary button at 3.0";
    EXPECT_NEAR(p->mask->color.a, 0.9f, 1e-3);
    EXPECT_EQ(p->mask->color.r, 0);

    // The glows faded in: panel particles at once, background lights after 0.5.
    auto lizi = UIEffects::TintMaterials(p->liZi.Get());
    ASSERT_EQ(lizi.size(), 2u);
    for (auto& m : lizi) EXPECT_NEAR(m->GetColor("_TintColor").a, UIBaseAni_61::kLiZiAlpha, 1e-4);
    auto lights = UIEffects::TintMaterials(p->bglight.Get());
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_NEAR(lights[0]->GetColor("_TintColor").a, UIBaseAni_61::kBgLightAlpha, 1e-4);

    // The progress widget of level 0 shows 0%.
    auto* percent = p->loadTrans->GetChild(2)->GetComponent<engine::Text>();
    EXPECT_EQ(percent->text(), "0%");
}

TEST_F(AnimationTest, PressesDuringAnimationsAreDroppedWithTheirLogLine) {
    TestPopup* p = OpenPopup();
    auto* yes = p->doubleBtn->GetComponent<engine::Button>();
    Advance(0.3f);
    yes->Press();
    Advance(0.5f);
    EXPECT_TRUE(log.Has("isPlayAnction"));
    EXPECT_TRUE(p->clicks.empty());

    // After the unlock the press goes through, 0.2 s later, with the sound.
    Advance(0.5f);
    log.Clear();
    yes->Press();
    EXPECT_TRUE(p->clicks.empty());
    Advance(0.1f);
    p->nothanksBtn->GetComponent<engine::Button>()->Press();  // direct press while the animated one runs
    EXPECT_TRUE(log.Has("uiBtnIsPrass"));
    Advance(0.15f);
    EXPECT_EQ(p->clicks, std::vector<std::string>{"btnYes"});
    EXPECT_EQ(Sounds().PlayCount("button"), 1);
}

TEST_F(AnimationTest, PopupCloseBlocksForItsWholeLengthAndClosesAtTheEnd) {
    TestPopup* p = OpenPopup();
    Advance(3.1f);
    ASSERT_EQ(Locks().isPlayAnctionCount(), 0);
    bool closed = false;
    p->CloseAni([&] { closed = true; });
    EXPECT_FALSE(p->title->gameObject->activeSelf());
    EXPECT_FALSE(p->btn_Close->activeSelf());
    RunTo(engine::Time::time() + 0.4f);
    EXPECT_TRUE(Locks().isPlayAnction());
    EXPECT_EQ(Names(EUILEVELTYPE::Tip).size(), 1u) << "still visible until the end";
    EXPECT_FALSE(p->arrList[0]->activeSelf()) << "decorations off after 0.3";
    for (auto& m : UIEffects::TintMaterials(p->liZi.Get())) EXPECT_NEAR(m->GetColor("_TintColor").a, 0, 1e-4);
    Advance(0.1f);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(Locks().isPlayAnction());
    EXPECT_EQ(Screen(EUITYPE::UISet_61), nullptr);
}

TEST_F(AnimationTest, ProgressWidgetSteps) {
    struct Case {
        int level;
        const char* opens;
        const char* after;
        const char* sound;
        float callbackAfter;
    };
    const Case cases[] = {{2, "67%", "100%", "jindutiaoman", 1.0f}, {3, "0%", "33%", "jindutiao", 0.3f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        TestPopup* p = OpenPopup(c.level);
        auto* percent = p->loadTrans->GetChild(2)->GetComponent<engine::Text>();
        EXPECT_EQ(percent->text(), c.opens);
        Advance(3.1f);
        bool called = false;
        p->RunLoad([&] { called = true; });
        Advance(0.5f + kFrame);
        EXPECT_EQ(percent->text(), c.after);
        EXPECT_EQ(Sounds().PlayCount(c.sound), 1);
        auto* box = p->loadTrans->GetChild(1)->GetComponent<engine::SkeletonAnimation>();
        EXPECT_EQ(box->AnimationName(), c.level == 2 ? "tiaodong" : "") << "the box jumps only when full";
        Advance(c.callbackAfter - 2 * kFrame);
        EXPECT_FALSE(called);
        Advance(3 * kFrame);
        EXPECT_TRUE(called);
        ui->CloseUI(p);
        Frame();
        Sounds().Clear();
    }
}

TEST_F(AnimationTest, PopupWithoutTitleAndContentUnlocksAtOnce) {
    TestPopup* p = OpenPopup();
    Advance(3.1f);
    p->title = nullptr;
    p->content = nullptr;
    bool cb = false;
    p->OpenAni([&] { cb = true; });
    Frame();
    Frame();
    EXPECT_FALSE(Locks().isPlayAnction()) << "the sequence's first element is the unlock";
    EXPECT_FALSE(cb) << "the callback waits for the main button";
    Advance(1.2f);
    EXPECT_TRUE(cb);
}

TEST_F(AnimationTest, PageOpenAndCloseEvenWhenInterrupted) {
    ui->OpenUI(EUITYPE::UIWithdraw_61);
    auto* page = Screen<TestPage>(EUITYPE::UIWithdraw_61);
    ASSERT_NE(page, nullptr);
    auto* group = page->GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(group->alpha, 0);
    // The open switched the decorations off, but the focus it takes right
    // after (OnResume) switches them on again.
    EXPECT_TRUE(page->arrList[0]->activeSelf());
    EXPECT_TRUE(Locks().isPlayAnction());
    Advance(0.3f);
    // Closed while it still opens: each animation lowers the counter once.
    bool closed = false;
    page->CloseAni([&] { closed = true; });
    EXPECT_EQ(Locks().isPlayAnctionCount(), 2);
    Advance(0.6f);
    EXPECT_TRUE(closed);
    EXPECT_EQ(Locks().isPlayAnctionCount(), 0);
    EXPECT_EQ(page->transform()->parent()->gameObject->name, "HideRoot");

    // A fresh open on a parked page only shows it; a new OpenAni runs fully.
    ui->OpenUI(EUITYPE::UIWithdraw_61);
    page->OpenAni(nullptr);
    Advance(0.6f);
    EXPECT_NEAR(group->alpha, 1, 1e-3);
    EXPECT_NEAR(page->content->localScale.x, 1, 1e-3);
    EXPECT_TRUE(page->arrList[0]->activeSelf());
    EXPECT_EQ(Locks().isPlayAnctionCount(), 0);
}

TEST_F(AnimationTest, DestroyedMidAnimationGivesTheLockBack) {
    TestPopup* p = OpenPopup();
    EXPECT_TRUE(Locks().isPlayAnction());
    engine::Object::Destroy(p->gameObject);
    Frame();
    EXPECT_FALSE(Locks().isPlayAnction());
}

}  // namespace
