/*
 * Feeds pointer, text and wheel input to the event system and checks which object reacts. Input is
 * queued through the static Input calls and takes effect on the next tick, so each feed is
 * followed by one. The first test asks for raycast hits directly; the others go the whole way from
 * input to button, input field or scroll list. Positions are in screen pixels, which equal canvas
 * units here because the screen has the design size.
 */
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/InputField.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace canvastest;

namespace {
// Writes each event it receives to a shared list as the object's name plus the event, so one list
// shows both who was called and in what order. The log pointer starts out null and must be set
// before any event can arrive.
struct ClickProbe : Behaviour, IPointerClickHandler, IPointerDownHandler, IUIMessageTarget {
    std::vector<std::string>* log = nullptr;
    void OnPointerClick(PointerEventData&) override { log->push_back(name() + ".click"); }
    void OnPointerDown(PointerEventData&) override { log->push_back(name() + ".down"); }
    bool OnUIMessage(const UIMessage& m) override {
        // Returning false leaves other messages unhandled by this probe.
        if (m.method != "OnClick") return false;
        log->push_back(name() + ".OnClick(" + (m.object ? m.object->name : "none") + ")");
        return true;
    }
};

// The Image is what makes the rect a raycast target; a bare rect from MakeRect gives the pointer
// nothing to hit.
Image* MakeImage(const std::string& name, Transform* parent, Vector2 size, Vector2 pos = {}) {
    return MakeRect(name, parent, size, pos)->gameObject->AddComponent<Image>();
}

// Screen centre of the design-resolution canvas.
constexpr Vector2 kCentre{426, 693};
}  // namespace

TEST(EventSystem, TopMostTargetInCanvasThenSiblingOrder) {
    Engine e;
    Canvas* back = MakeCanvas("Back");
    Canvas* front = MakeCanvas("Front");
    // The orders are set explicitly so that the result rests on them and not on which canvas was
    // created first.
    front->sortingOrder = 5;
    back->sortingOrder = 0;
    MakeImage("backImg", back->transform(), {300, 300});
    Image* lower = MakeImage("lower", front->transform(), {200, 200});
    Image* upper = MakeImage("upper", front->transform(), {100, 100});
    e.Tick(1 / 60.f);
    EventSystem* es = EventSystem::current();
    ASSERT_TRUE(es);
    // All three images are centred on the canvas, so one point hits them all, and the hits come
    // back topmost first.
    auto hits = es->RaycastAll(kCentre);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->name, "upper") << "later sibling is on top";
    EXPECT_EQ(hits[1].gameObject->name, "lower");
    EXPECT_EQ(hits[2].gameObject->name, "backImg") << "lower canvas order is below";

    upper->raycastTarget = false;
    // From here on, flags are changed and queried with no tick between, so the raycast must read
    // the current state and not one cached from the last frame.
    EXPECT_EQ(es->RaycastAll(kCentre)[0].gameObject, lower->gameObject);
    // A group that does not block raycasts makes its subtree transparent to the finger.
    auto* group = lower->gameObject->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(es->RaycastAll(kCentre)[0].gameObject->name, "backImg");
    // An invisible (alpha 0) group still blocks when it asks to.
    group->blocksRaycasts = true;
    group->alpha = 0;
    EXPECT_EQ(es->RaycastAll(kCentre)[0].gameObject, lower->gameObject);

    // Front drops below Back's order of 0, so an image in Back now beats lower.
    front->sortingOrder = -1;
    EXPECT_EQ(es->RaycastAll(kCentre)[0].gameObject->name, "backImg") << "canvas order decides first";

    Input::FeedPointer(false, {5, 5});
    e.Tick(1 / 60.f);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    Input::FeedPointer(false, kCentre);
    e.Tick(1 / 60.f);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    lower->gameObject->SetActive(false);
    back->gameObject->SetActive(false);
    // The pointer has not moved and no frame has run, yet the answer changes. The image named
    // upper is still active, but it stopped being a raycast target above.
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST(EventSystem, ButtonClickDispatch) {
    Engine e;
    LogCapture log;
    std::vector<std::string> calls;
    Canvas* c = MakeCanvas();
    auto* screen = c->gameObject->AddComponent<ClickProbe>();
    screen->log = &calls;
    Image* img = MakeImage("btnClose", c->transform(), {120, 60});
    auto* button = img->gameObject->AddComponent<Button>();
    // The binding names only the method. The message is sent from the button and handled by the
    // probe on the canvas above it, with the button's object as the sender.
    button->onClickBindings.items.push_back({"OnClick", {}, {}, false, {}});
    int codeListener = 0;
    button->onClick.AddListener([&] { ++codeListener; });
    // The button's label must not take the click from it.
    RectTransform* labelRt = MakeRect("Text", img->transform(), {120, 60});
    labelRt->gameObject->AddComponent<Text>()->SetText("Close");
    e.Tick(1 / 60.f);

    Tap(e, kCentre);
    // The canvas probe also has pointer hooks, but the list holds no Canvas.down or Canvas.click:
    // the button took the press before it could reach the canvas.
    EXPECT_EQ(calls, (std::vector<std::string>{"Canvas.OnClick(btnClose)"}));
    EXPECT_EQ(codeListener, 1);

    // Released somewhere else: no click.
    Input::FeedPointer(true, kCentre);
    e.Tick(1 / 60.f);
    Input::FeedPointer(false, {10, 10});
    e.Tick(1 / 60.f);
    EXPECT_EQ(codeListener, 1);

    // Not interactable, directly or through a group: the press is taken but nothing runs.
    button->interactable = false;
    Tap(e, kCentre);
    // Switched back on first, so that the group alone is what blocks the second tap.
    button->interactable = true;
    c->gameObject->AddComponent<CanvasGroup>()->interactable = false;
    Tap(e, kCentre);
    EXPECT_EQ(codeListener, 1);
    // Still one entry, so the blocked presses did not fall through to the canvas probe's pointer
    // hooks either.
    EXPECT_EQ(calls.size(), 1u);

    // A behaviour with pointer hooks hears down and click on its own object.
    c->gameObject->GetComponent<CanvasGroup>()->interactable = true;
    Image* panel = MakeImage("panel", c->transform(), {50, 50}, {300, 0});
    panel->gameObject->AddComponent<ClickProbe>()->log = &calls;
    e.Tick(1 / 60.f);
    // The panel sits 300 to the right of the centre: 426 + 300 = 726.
    Tap(e, {726, 693});
    EXPECT_EQ(calls.back(), "panel.click");
    EXPECT_EQ(calls[calls.size() - 2], "panel.down");
}

TEST(EventSystem, InputFieldTakesTypedTextWhileFocused) {
    Engine e;
    Canvas* c = MakeCanvas();
    Image* box = MakeImage("input", c->transform(), {300, 60});
    auto* field = box->gameObject->AddComponent<InputField>();
    RectTransform* trt = MakeRect("Text", box->transform(), {300, 60});
    field->textComponent = trt->gameObject->AddComponent<Text>();
    // Shorter than the eight characters typed below, so that the cut shows.
    field->characterLimit = 6;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
    e.Tick(1 / 60.f);

    Input::FeedText("ignored");
    e.Tick(1 / 60.f);
    // The text is dropped, not kept for later: after focusing, the field holds only what was typed
    // from then on.
    EXPECT_EQ(field->text(), "") << "not focused";
    Tap(e, kCentre);
    EXPECT_TRUE(field->isFocused());
    Input::FeedText("12345678");
    e.Tick(1 / 60.f);
    EXPECT_EQ(field->text(), "123456") << "cut at the character limit";
    EXPECT_EQ(field->textComponent->text(), "123456");
    // A backspace character in the typed text removes the last character instead of being added.
    Input::FeedText("\b");
    e.Tick(1 / 60.f);
    EXPECT_EQ(field->text(), "12345");
    Tap(e, {10, 10});  // press elsewhere ends the edit
    EXPECT_FALSE(field->isFocused());
    // Exactly one entry: neither typing nor deleting ends the edit, only the press outside the
    // field.
    EXPECT_EQ(ends, (std::vector<std::string>{"12345"}));
    EXPECT_EQ(changes.back(), "12345");
}

TEST(EventSystem, MouseWheelScrollsTheListUnderThePointer) {
    Engine e;
    Canvas* c = MakeCanvas();
    // A 400 x 300 list of 1000 units of rows, its content's top at the view's top.
    Image* view = MakeImage("List", c->transform(), {400, 300});
    auto* scroll = view->gameObject->AddComponent<ScrollRect>();
    RectTransform* content = MakeRect("Content", view->transform(), {400, 1000});
    // Anchor and pivot are both at the top edge, so y = 0 shows the top of the list and y grows as
    // lower rows come up. The largest offset is 1000 - 300 = 700.
    content->anchorMin = content->anchorMax = {0.5f, 1};
    content->pivot = {0.5f, 1};
    content->SetAnchoredPosition({0, 0});
    MakeImage("Row", content, {380, 100}, {0, -50});  // rows take the pointer, the list hears the wheel
    scroll->content = content;
    // Without inertia the content stays where the wheel put it, so each check sees a settled
    // position.
    scroll->inertia = false;
    e.Tick(1 / 60.f);

    struct Case {
        const char* what;
        Vector2 at;
        Vector2 notches;
        float contentY;  // after the turn
    };
    // The cases build on each other, since the content is not reset between them. One notch is 80
    // units: -2 gives 160, +1 goes back to 80, +5 would give -320 and stops at 0, and -50 would
    // give 4000 and stops at 700.
    const Case cases[] = {
        {"towards the user: the lower rows come up", kCentre, {0, -2}, 160},
        {"away again: back towards the top", kCentre, {0, 1}, 80},
        {"past the top it stops at the top", kCentre, {0, 5}, 0},
        {"past the bottom it stops at the last row", kCentre, {0, -50}, 700},
        {"away from the list nothing moves", {5, 5}, {0, 3}, 700},
        {"sideways on an up-and-down list nothing moves", kCentre, {2, 0}, 700},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Input::FeedPointer(false, k.at);
        Input::FeedScroll(k.notches);
        e.Tick(1 / 60.f);
        EXPECT_NEAR(content->anchoredPosition().y, k.contentY, 1e-3f);
    }
    e.Tick(1 / 60.f);
    EXPECT_NEAR(content->anchoredPosition().y, 700, 1e-3f) << "one turn, one scroll";
}
