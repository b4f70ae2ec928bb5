/*
 * Checks rectangle and camera geometry against hand-computed numbers, then cached transforms
 * against newly built ones. Anchors, pivot and size lead to rectangles and world positions, and
 * screen points are carried back into local space, with a null camera on the overlay canvas and a
 * real one for a world rectangle. The last test reads a chain of four objects to fill its caches,
 * changes it, and compares it bit for bit with a chain built from the changed inputs. Every test
 * creates its Engine before the first scene object.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CanvasTestSupport.h"
#include "engine/canvas/Camera.h"
#include "engine/canvas/RectTransformUtility.h"

using namespace engine;
using namespace canvastest;

namespace {
// Failures here are reported with the given text but do not end the test, so the remaining cases
// of a loop still run.
void ExpectVec(Vector2 a, Vector2 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}
}  // namespace

TEST(RectTransform, AnchorsPivotAndOffsetsInAParent) {
    Engine e;
    RectTransform* parent = MakeRect("P", nullptr, {400, 200});
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Rect rect;           // local, pivot origin
        Vector2 worldPivot;  // parent's pivot is the origin
    };
    // A side is the anchor span times the parent's side plus sizeDelta, and the rectangle starts
    // at minus pivot times size. The inset case gives 400 - 20 = 380 and -0.5 * 380 = -190. In the
    // top-left case the anchor is at (-200, 100), and adding the anchored (10, -20) puts the pivot
    // at (-190, 80).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}, {0, 0}},
        {"top-left corner, pivot top-left",
         {0, 1},
         {0, 1},
         {0, 1},
         {100, 50},
         {10, -20},
         {0, -50, 100, 50},
         {-190, 80}},
        {"stretch full", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}, {0, 0}},
        {"stretch with inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -40},
         {0, 0},
         {-190, -80, 380, 160},
         {0, 0}},
        {"horizontal band at bottom",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 30},
         {0, 5},
         {-200, 0, 400, 30},
         {0, -95}},
        {"right edge, pivot right",
         {1, 0.5f},
         {1, 0.5f},
         {1, 0.5f},
         {60, 60},
         {-10, 0},
         {-60, -30, 60, 60},
         {190, 0}},
    };
    for (const Case& c : cases) {
        RectTransform* rt = MakeRect(c.name, parent, c.sizeDelta);
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->SetAnchoredPosition(c.anchored);
        Rect r = rt->rect();
        EXPECT_NEAR(r.x, c.rect.x, 1e-3) << c.name;
        EXPECT_NEAR(r.y, c.rect.y, 1e-3) << c.name;
        EXPECT_NEAR(r.width, c.rect.width, 1e-3) << c.name;
        EXPECT_NEAR(r.height, c.rect.height, 1e-3) << c.name;
        Vector3 w = rt->position();
        ExpectVec({w.x, w.y}, c.worldPivot, std::string(c.name) + " pivot in world");
    }

    // Offsets are the corners relative to the anchors; setting them keeps the other corner.
    RectTransform* s = MakeRect("S", parent, {0, 0});
    s->anchorMin = {0, 0};
    s->anchorMax = {1, 1};
    s->SetOffsetMin({10, 20});
    // Together the offsets leave 400 - 10 - 30 = 360 by 200 - 20 - 40 = 140. Reading offsetMin
    // after this line shows that moving the upper-right corner did not shift the lower-left one.
    s->SetOffsetMax({-30, -40});
    ExpectVec(s->offsetMin(), {10, 20}, "offsetMin");
    ExpectVec(s->offsetMax(), {-30, -40}, "offsetMax");
    EXPECT_NEAR(s->rect().width, 360, 1e-3);
    EXPECT_NEAR(s->rect().height, 140, 1e-3);
    s->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(s->rect().width, 100, 1e-3);

    // The anchor reference point follows a parent that grows.
    RectTransform* corner = MakeRect("corner", parent, {10, 10});
    corner->anchorMin = corner->anchorMax = {1, 1};
    // The right edge of the parent moves from x = 200 to 400, and the corner must follow although
    // nothing was called on it. Half its width of 10 then puts its right side at 405.
    parent->sizeDelta = {800, 200};
    EXPECT_NEAR(corner->position().x, 400, 1e-3);
    Vector3 wc[4];
    corner->GetWorldCorners(wc);
    EXPECT_NEAR(wc[2].x, 405, 1e-3) << "world corners include the anchor point";
}

TEST(RectTransform, ScreenPointToLocalPointInRectangle) {
    Engine e;
    Screen::Set(852, 1386);
    // Overlay: the screen is the world.
    Canvas* overlay = MakeCanvas();
    RectTransform* panel = MakeRect("Panel", overlay->transform(), {200, 100}, {100, 50});
    CanvasModule::Ensure().UpdateCanvases();
    // Panel pivot sits at screen (426 + 100, 693 + 50).
    struct Case {
        Vector2 screen;
        Vector2 local;
        bool inside;
    };
    const Case overlayCases[] = {
        {{526, 743}, {0, 0}, true},
        {{426, 693}, {-100, -50}, true},  // lower-left corner is inside
        {{626, 793}, {100, 50}, false},   // upper-right edge is outside
        {{0, 0}, {-526, -743}, false},    // far away: still converted
    };
    // Conversion and containment are separate questions: a point far outside still converts and
    // returns true. The lower-left corner counts as inside and the upper-right one does not, so
    // the ranges are half open.
    for (const Case& c : overlayCases) {
        Vector2 local;
        EXPECT_TRUE(
            RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, c.screen, nullptr, local));
        ExpectVec(local, c.local, "overlay");
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(panel, c.screen, nullptr), c.inside);
    }

    // A rotated and scaled rectangle: local space turns with it.
    panel->SetLocalEulerAngles({0, 0, 90});
    panel->localScale = {2, 2, 1};
    Vector2 local;
    // The point is 20 above the pivot at (526, 743). Undoing the 90 degree turn makes that 20
    // along local x, and undoing the scale of 2 leaves 10. No canvas update runs in between, so
    // the new pose must be picked up by the call itself.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, {526, 763}, nullptr, local));
    ExpectVec(local, {10, 0}, "rotated 90 degrees, scaled 2");

    // Through a perspective camera looking down +z, and an orthographic one.
    GameObject* camObj = GameObject::Create("Cam");
    auto* cam = camObj->AddComponent<Camera>();
    cam->fieldOfView = 60;
    camObj->transform()->localPosition = {0, 0, -10};
    RectTransform* world = MakeRect("World", nullptr, {4, 4});
    Vector2 p;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(world, {426, 693}, cam, p));
    ExpectVec(p, {0, 0}, "screen centre hits the rectangle's pivot");
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(world, {852, 693}, cam, p));
    // The field of view is vertical: at distance 10 half the view is tan(30) * 10 = 5.77 high, and
    // the aspect 852 / 1386 makes it about 3.55 wide. That is beyond the rectangle's half width of
    // 2, so the hit is on its endless plane, not limited to its area.
    float halfW = std::tan(30 * kDeg2Rad) * 10 * (852.0f / 1386.0f);
    EXPECT_NEAR(p.x, halfW, 1e-2) << "right screen edge";
    cam->orthographic = true;
    cam->orthographicSize = 5;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(world, {426, 1386}, cam, p));
    ExpectVec(p, {0, 5}, "orthographic top edge");

    // The plane behind the camera, or seen edge-on, is not met.
    world->transform()->localPosition = {0, 0, -20};
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(world, {426, 693}, cam, p));
    // Moved back in front of the camera first, so that only the angle can cause the second
    // refusal: the plane now contains the central view ray.
    world->transform()->localPosition = {0, 0, 0};
    world->SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(world, {426, 693}, cam, p));
}

TEST(Camera, WorldToScreenAndBack) {
    Engine e;
    Screen::Set(1080, 1920);
    GameObject* g = GameObject::Create("Main");
    g->tag = "MainCamera";
    auto* cam = g->AddComponent<Camera>();
    g->transform()->localPosition = {0, 20, -10};
    g->transform()->SetLocalEulerAngles({60, 0, 0});
    EXPECT_EQ(Camera::main(), cam);
    // The points lie in front of the tilted camera. The depth has to survive in the z of the
    // screen point, because x and y alone describe a whole ray and could not lead back to one
    // position.
    for (Vector3 w : {Vector3{0, 0, 0}, Vector3{3, 1, 5}, Vector3{-4, 0, 12}}) {
        Vector3 s = cam->WorldToScreenPoint(w);
        Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, w.x, 1e-3);
        EXPECT_NEAR(back.y, w.y, 1e-3);
        EXPECT_NEAR(back.z, w.z, 1e-3);
        Ray r = cam->ScreenPointToRay(s);
        Vector3 toW = (w - r.origin).Normalized();
        EXPECT_NEAR(Vector3::Dot(toW, r.direction), 1, 1e-4) << "the ray passes through the point";
    }
    Screen::Set(852, 1386);
}

namespace {
// The inputs of a chain root > A > B > C of UI objects.
struct ChainLayout {
    struct Node {
        Vector3 position;
        Vector3 euler;
        Vector3 scale = Vector3::One();
        Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, sizeDelta{100, 100};
    };
    Node nodes[4];
    bool cUnderA = false;
};

std::vector<RectTransform*> BuildChain(const ChainLayout& layout) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < 4; ++i) {
        // Parents are built before children, so out already holds the one needed. Node 3 takes
        // out[2], or out[1] when cUnderA is set, and the root has no parent.
        Transform* parent = i == 0 ? nullptr : out[static_cast<size_t>(i == 3 && layout.cUnderA ? 1 : i - 1)];
        RectTransform* rt =
            GameObject::Create<RectTransform>("n" + std::to_string(i), parent)->transformAs<RectTransform>();
        const ChainLayout::Node& n = layout.nodes[i];
        rt->localPosition = n.position;
        rt->SetLocalEulerAngles(n.euler);
        rt->localScale = n.scale;
        rt->anchorMin = n.anchorMin;
        rt->anchorMax = n.anchorMax;
        rt->pivot = n.pivot;
        rt->sizeDelta = n.sizeDelta;
        out.push_back(rt);
    }
    return out;
}

template <class T>
bool Bitwise(const T& a, const T& b) {
    // Compares bytes, so no rounding difference is let through, and 0 and -0 differ. A cached pose
    // must therefore come from the same arithmetic as a new one. T must be a plain value type
    // without padding, since padding bytes would be compared too.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

TEST(RectTransform, WorldPoseReadAfterAnyChangeEqualsAFreshChain) {
    Engine e;
    ChainLayout base;
    base.nodes[0] = {{400, 300, 0}, {0, 0, 10},   {2, 2, 1}, {0.5f, 0.5f},
                     {0.5f, 0.5f},  {0.5f, 0.5f}, {800, 600}};
    base.nodes[1] = {{10, -20, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}};
    base.nodes[2] = {{5, 5, 0}, {0, 0, -30}, {0.5f, 0.5f, 1}, {0, 1}, {0.5f, 1}, {0, 1}, {20, 50}};
    base.nodes[3] = {{1, 2, 3}, {10, 0, 0}, {1, 1, 1}, {1, 0}, {1, 0}, {1, 0}, {30, 30}};
    using Change = void (*)(ChainLayout&, std::vector<RectTransform*>&);
    // Each entry gives the same value to the layout and to the live object, so the fresh chain
    // built later has exactly the changed inputs. The lambdas capture nothing, which lets them
    // convert to plain function pointers.
    const std::pair<const char*, Change> changes[] = {
        {"own position, one axis",
         [](ChainLayout& s, auto& c) { s.nodes[3].position.x = c[3]->localPosition.x = 7; }},
        {"own rotation",
         [](ChainLayout& s, auto& c) {
             c[3]->SetLocalEulerAngles(s.nodes[3].euler = {0, 0, 45});
         }},
        {"own scale",
         [](ChainLayout& s, auto& c) {
             c[3]->localScale = s.nodes[3].scale = {3, 1, 1};
         }},
        {"own pivot",
         [](ChainLayout& s, auto& c) {
             c[3]->pivot = s.nodes[3].pivot = {0.25f, 0.75f};
         }},
        {"parent position",
         [](ChainLayout& s, auto& c) { s.nodes[2].position.y = c[2]->localPosition.y = -9; }},
        {"grandparent rotation",
         [](ChainLayout& s, auto& c) {
             c[1]->SetLocalEulerAngles(s.nodes[1].euler = {0, 0, 90});
         }},
        {"root scale",
         [](ChainLayout& s, auto& c) {
             c[0]->localScale = s.nodes[0].scale = {1, 3, 1};
         }},
        {"parent size (the child's anchors move)",
         [](ChainLayout& s, auto& c) {
             // B is 760 / 2 + 20 = 400 wide and 50 high, and C is anchored to its lower-right
             // corner. At 440 by 10 that corner moves from (400, -50) to (440, -10), measured from
             // B's pivot, so C moves without being written to.
             c[2]->sizeDelta = s.nodes[2].sizeDelta = {60, 10};
         }},
        {"grandparent stretch inset",
         [](ChainLayout& s, auto& c) {
             c[1]->sizeDelta = s.nodes[1].sizeDelta = {-100, 0};
         }},
        {"root size",
         [](ChainLayout& s, auto& c) {
             c[0]->sizeDelta = s.nodes[0].sizeDelta = {500, 900};
         }},
        {"parent anchors",
         [](ChainLayout& s, auto& c) {
             c[2]->anchorMax = s.nodes[2].anchorMax = {1, 1};
         }},
        {"parent pivot (the child's anchor point moves)",
         [](ChainLayout& s, auto& c) {
             // The pivot now lies on the very corner C is anchored to, so the anchor point goes
             // from (400, -50) to (0, 0) in B's space.
             c[2]->pivot = s.nodes[2].pivot = {1, 0};
         }},
        {"own anchors and size",
         [](ChainLayout& s, auto& c) {
             c[3]->anchorMin = s.nodes[3].anchorMin = {0, 0};
             c[3]->sizeDelta = s.nodes[3].sizeDelta = {-4, 8};
         }},
        {"new parent",
         [](ChainLayout& s, auto& c) {
             s.cUnderA = true;
             // With false the local values are kept, as they must be to match a chain built under
             // A from the same numbers.
             c[3]->SetParent(c[1], false);
         }},
    };
    // After the change the live chain is read leaf first or root first, and
    // rectangles before poses or after: every order must see the change.
    for (int order = 0; order < 4; ++order)
        for (const auto& [what, change] : changes) {
            ChainLayout layout = base;
            std::vector<RectTransform*> live = BuildChain(layout);
            // Read everything first, so the change has caches to invalidate.
            for (RectTransform* rt : live)
                (void)rt->localToWorldMatrix(), (void)rt->rect(), (void)rt->worldToLocalMatrix();
            change(layout, live);
            std::vector<RectTransform*> fresh = BuildChain(layout);
            // Bit 0 of order picks leaf first and bit 1 rectangles first, so 0 to 3 cover the four
            // combinations.
            const bool leafFirst = order & 1, rectFirst = order & 2;
            for (size_t n = 0; n < live.size(); ++n) {
                const size_t i = leafFirst ? live.size() - 1 - n : n;
                SCOPED_TRACE(std::string(what) + ", order " + std::to_string(order) + ", node " +
                             std::to_string(i));
                if (rectFirst) {
                    EXPECT_TRUE(Bitwise(live[i]->rect(), fresh[i]->rect()));
                }
                EXPECT_TRUE(Bitwise(live[i]->localToWorldMatrix(), fresh[i]->localToWorldMatrix()));
                EXPECT_TRUE(Bitwise(live[i]->worldToLocalMatrix(), fresh[i]->worldToLocalMatrix()));
                EXPECT_TRUE(Bitwise(live[i]->position(), fresh[i]->position()));
                EXPECT_TRUE(Bitwise(live[i]->rotation(), fresh[i]->rotation()));
                EXPECT_TRUE(Bitwise(live[i]->lossyScale(), fresh[i]->lossyScale()));
                EXPECT_TRUE(Bitwise(live[i]->rect(), fresh[i]->rect()));
                EXPECT_TRUE(Bitwise(live[i]->LocalOffset(), fresh[i]->LocalOffset()));
            }
            // Drops both chains before the next run; the pointers in live and fresh must not be
            // used after this.
            e.ClearScene();
        }
}
