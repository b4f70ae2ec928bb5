#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, EulerAnglesApplyZThenXThenY) {
    // Z 90 turns right into up; X 90 then turns up into forward; Y 90 turns forward into right.
    Quaternion q = Quaternion::Euler(90, 90, 90);
    ExpectNear(q * Vector3::Right(), Vector3(1, 0, 0) /* right→up→forward→right */);
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Up(), Vector3::Forward());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());

    const Vector3 round[] = {{10, 20, 30}, {0, 270, 0}, {300, 45, 10}, {0, 0, 0}, {89, 1, 2}};
    for (Vector3 e : round) ExpectNear(Quaternion::Euler(e).EulerAngles(), e, 2e-3f);
}

TEST(Transform, ParentingKeepsWorldPoseWhenAsked) {
    Engine e;
    auto* parent = GameObject::Create("Parent");
    parent->transform()->localPosition = {10, 0, 0};
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    parent->transform()->localScale = {2, 2, 2};
    auto* child = GameObject::Create("Child");
    child->transform()->SetPosition({10, 0, 4});

    child->transform()->SetParent(parent->transform(), true);
    ExpectNear(child->transform()->position(), {10, 0, 4});
    ExpectNear(child->transform()->localPosition, {-2, 0, 0});
    ExpectNear(child->transform()->lossyScale(), {1, 1, 1});

    auto* other = GameObject::Create("Other");
    other->transform()->localPosition = {1, 2, 3};
    other->transform()->SetParent(parent->transform(), false);
    ExpectNear(other->transform()->localPosition, {1, 2, 3});
    ExpectNear(other->transform()->position(), parent->transform()->TransformPoint({1, 2, 3}));
    EXPECT_EQ(other->transform()->GetSiblingIndex(), 1);
    other->transform()->SetAsFirstSibling();
    EXPECT_EQ(parent->transform()->GetChild(0)->gameObject, other);

    // A parent cannot move under its own child.
    parent->transform()->SetParent(child->transform());
    EXPECT_EQ(parent->transform()->parent(), nullptr);
}

TEST(Transform, FindByPathIncludesInactiveChildrenButSceneFindDoesNot) {
    Engine e;
    auto* root = GameObject::Create("choose");
    auto* btn = GameObject::Create("btnGameType", root->transform());
    auto* image = GameObject::Create("Image", btn->transform());
    btn->SetActive(false);
    EXPECT_EQ(root->transform()->Find("btnGameType/Image"), image->transform());
    EXPECT_EQ(root->transform()->Find("btnGameType/Missing"), nullptr);
    EXPECT_EQ(GameObject::Find("Image"), nullptr);
    btn->SetActive(true);
    EXPECT_EQ(GameObject::Find("choose/btnGameType/Image"), image);
    EXPECT_EQ(image->Path(), "choose/btnGameType/Image");
}

TEST(Transform, StaleHandlesReadAsNone) {
    Engine e;
    auto* a = GameObject::Create("A");
    Ref<GameObject> ra(a);
    Ref<Transform> rt(a->transform());
    Object::Destroy(a);
    e.Tick(0.01f);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rt);
    // The slot is reused by the next object, but the old handle stays stale.
    auto* b = GameObject::Create("B");
    EXPECT_FALSE(ra);
    EXPECT_NE(Ref<GameObject>(b).Get(), nullptr);
}

// A transform keeps its parent's Transform at hand for pose reads and writes;
// it must follow every change of the hierarchy. After each change every
// object's parent and world pose are checked against its object's chain.
TEST(Transform, ParentAndWorldPoseFollowEveryHierarchyChange) {
    Engine e;
    std::vector<GameObject*> all;
    for (int i = 0; i < 6; ++i) {
        GameObject* g =
            GameObject::Create("N" + std::to_string(i), i > 0 ? all[i - 1]->transform() : nullptr);
        Transform* t = g->transform();
        t->localPosition = {static_cast<float>(i), 1, -static_cast<float>(i)};
        t->SetLocalEulerAngles({0, 30.0f * static_cast<float>(i), 10});
        t->localScale = {1 + 0.1f * static_cast<float>(i), 1, 2};
        all.push_back(g);
    }
    auto check = [&](const char* step) {
        SCOPED_TRACE(step);
        for (GameObject* g : all) {
            Transform* t = g->transform();
            EXPECT_EQ(t->parent(), g->Parent() ? g->Parent()->transform() : nullptr) << g->name;
            Matrix4x4 m = t->LocalMatrix();
            for (GameObject* p = g->Parent(); p; p = p->Parent()) m = p->transform()->LocalMatrix() * m;
            ExpectNear(t->position(), m.MultiplyPoint(Vector3::Zero()), 1e-3f);
            ExpectNear(t->TransformPoint({1, 2, 3}), m.MultiplyPoint({1, 2, 3}), 1e-3f);
        }
    };
    check("built as a chain");
    all[4]->transform()->SetParent(all[1]->transform(), false);  // N4 and N5 move under N1
    check("a subtree moved up the chain");
    all[2]->transform()->SetParent(nullptr, true);  // N2 and N3 become a tree of their own
    check("a subtree made a root");
    all[5]->transform()->SetParent(all[3]->transform(), true);
    check("a leaf moved into the other tree");
    all[1]->transform()->SetAsFirstSibling();
    all[4]->transform()->SetSiblingIndex(0);
    check("siblings reordered");
    // Writes through the parent land where asked after the moves too.
    all[5]->transform()->SetPosition({7, 8, 9});
    ExpectNear(all[5]->transform()->position(), {7, 8, 9}, 1e-3f);
    all[3]->transform()->localPosition = {-4, 0, 4};  // the new parent moves: the child follows
    check("a parent moved after the reparenting");

    // A destroyed parent takes its children along; one moved away beforehand stays
    // right under its new parent.
    all[4]->transform()->SetParent(all[0]->transform(), false);
    Ref<GameObject> carried(GameObject::Create("Carried", all[1]->transform()));
    Ref<GameObject> gone(all[1]);
    Object::Destroy(all[1]);
    e.Tick(0.01f);
    EXPECT_FALSE(gone);
    EXPECT_FALSE(carried);
    all[1] = nullptr;
    all.erase(std::remove(all.begin(), all.end(), nullptr), all.end());
    check("a parent destroyed");
    EXPECT_EQ(all[3]->transform()->parent(), all[0]->transform());  // N4
}
