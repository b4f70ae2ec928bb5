#include <gtest/gtest.h>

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
