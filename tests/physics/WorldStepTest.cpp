/*
 * Runs small scenes through the engine's loop and checks what the physics world makes of them,
 * from step counts and gravity to compound bodies and ray hits. A test builds its objects, ticks
 * the engine, and then compares the Transforms with the state of the bodies or with raycasts.
 * Changes made between ticks go through Transforms, colliders or active flags, and the next step
 * has to pick them up. Some raycasts come before any tick, so a query must also find colliders
 * that no step has seen yet.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

using namespace physics_test;

TEST(PhysicsWorld, OneBulletStepPerFixedStepAndGravityIsSettable) {
    Engine e;
    GameObject* ball = GameObject::Create("Ball");
    ball->AddComponent<SphereCollider>();
    Rigidbody* rb = MakeBody(ball);
    rb->angularDrag = 0;
    // A frame of 1/60 s is shorter than a step of 0.02 s, so at least ten of the sixty frames run
    // no step and the unused time has to carry over.
    e.Run(60, 1 / 60.f);  // one second of 60 Hz frames is 50 fixed steps
    PhysicsWorld* w = PhysicsWorld::Find();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->StepCount(), 50);
    // One step more or less would change the speed by 9.81 * 0.02 = 0.196, far outside the
    // tolerance.
    EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
    // Semi-implicit Euler over 50 steps: y = -g dt^2 (1 + 2 + ... + 50).
    EXPECT_NEAR(ball->transform()->position().y, -9.81f * kStep * kStep * (50 * 51 / 2), 1e-3f);

    w->SetGravity({0, 0, 0});
    // Switching gravity off only stops further gain; the 9.81 gathered so far has to be cleared by
    // hand.
    rb->SetVelocity({0, 0, 0});
    e.Run(10, kStep);
    EXPECT_NEAR(rb->velocity().Magnitude(), 0.0f, 1e-6f);
    // The world's gravity must not be zero here, or the flag would prove nothing. If the flag were
    // ignored, ten steps would give a speed of 0.2.
    w->SetGravity({0, -1, 0});
    rb->useGravity = false;
    e.Run(10, kStep);
    EXPECT_NEAR(rb->velocity().Magnitude(), 0.0f, 1e-6f) << "useGravity false ignores the world's gravity";
}

TEST(PhysicsWorld, FallingBoxLandsOnGroundAndSleeps) {
    Engine e;
    MakeGround();
    GameObject* box = MakeBox("Box", {0, 3, 0}, {1, 1, 1});
    Rigidbody* rb = MakeBody(box);
    // The fall from 3 to 0.5 takes about 0.7 s of these 5 s; the rest is time to settle and fall
    // asleep.
    e.Run(250, kStep);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.03f);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_NEAR(Vector3::Distance(rb->position(), box->transform()->position()), 0.0f, 1e-5f);
    // Moving a sleeping body by its Transform teleports it and wakes it.
    box->transform()->localPosition = {5, 2, 0};
    e.Tick(kStep);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_NEAR(rb->position().x, 5.0f, 1e-4f);
    // Already below 2, so the step that took over the new pose also applied gravity.
    EXPECT_LT(rb->position().y, 2.0f);
    e.Run(250, kStep);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(box->transform()->position().x, 5.0f, 0.01f);
}

TEST(PhysicsWorld, DeactivatedObjectsLeaveTheSimulationAndComeBack) {
    Engine e;
    GameObject* ground = MakeGround();
    GameObject* box = MakeBox("Box", {0, 1, 0}, {1, 1, 1});
    Rigidbody* rb = MakeBody(box);
    e.Run(100, kStep);
    ASSERT_NEAR(box->transform()->position().y, 0.5f, 0.03f);

    ground->SetActive(false);  // the ground no longer holds the box
    // Half a second of free fall covers 9.81 * 0.0004 * 325 = 1.28, which brings the centre from
    // 0.5 to about -0.78.
    e.Run(25, kStep);
    EXPECT_LT(box->transform()->position().y, -0.5f);

    box->SetActive(false);  // an inactive body neither moves nor collides
    Vector3 parked = box->transform()->position();
    e.Run(25, kStep);
    EXPECT_FALSE(rb->IsSimulated());
    EXPECT_EQ(box->transform()->position(), parked);

    // Set while the object is off. Coming back has to start from this pose and not from the parked
    // one, which lies below the ground's top.
    box->transform()->localPosition = {0, 2, 0};
    rb->SetVelocity({});
    box->SetActive(true);
    ground->SetActive(true);
    e.Run(100, kStep);
    EXPECT_TRUE(rb->IsSimulated());
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.03f);
}

TEST(PhysicsWorld, ComponentsLeaveTheWorldWithTheirObjects) {
    Engine e;
    GameObject* level = GameObject::Create("Level");
    MakeBox("Wall", {0, 0, 0}, {1, 1, 1}, level->transform());
    GameObject* car = MakeBox("Car", {3, 0, 0}, {1, 1, 1}, level->transform());
    // Kinematic, so the car stays in place although nothing is under it.
    MakeBody(car, true);
    GameObject* slot = MakeBox("Slot", {6, 0, 0}, {1, 1, 1}, level->transform());
    slot->GetComponent<BoxCollider>()->isTrigger = true;
    e.Tick(kStep);
    PhysicsWorld* w = PhysicsWorld::Find();
    // The wall without a body, the car with one and the slot as a trigger count as one object
    // each.
    EXPECT_EQ(w->CollisionObjectCount(), 3);

    Object::Destroy(car->GetComponent<Rigidbody>());
    e.Tick(kStep);
    w->SyncTransforms();  // the destroy lands at the end of the frame, the rebinding at the next step
    EXPECT_EQ(w->CollisionObjectCount(), 3) << "the car's collider stays, now static";
    // The slot has no body, so losing its only collider takes it out of the world altogether.
    Object::Destroy(slot->GetComponent<BoxCollider>());
    e.Tick(kStep);
    EXPECT_EQ(w->CollisionObjectCount(), 2);
    // Only the parent is named; the wall and the car have to go with it.
    Object::Destroy(level);
    e.Tick(kStep);
    EXPECT_EQ(w->CollisionObjectCount(), 0);
}

TEST(PhysicsWorld, KinematicBodyFollowsItsTransformAndPushes) {
    Engine e;
    MakeGround();
    GameObject* pusher = MakeBox("Pusher", {-3, 0.5f, 0}, {1, 1, 1});
    Rigidbody* kin = MakeBody(pusher, true);
    GameObject* box = MakeBox("Box", {0, 0.5f, 0}, {1, 1, 1});
    MakeBody(box);
    e.Run(10, kStep);
    // 100 moves of 0.05 take the pusher from x = -3 to x = 2, and it meets the box at 0 on the
    // way.
    for (int i = 0; i < 100; ++i) {
        pusher->transform()->localPosition.x += 0.05f;  // 2.5 units a second, as a tween would
        e.Tick(kStep);
    }
    EXPECT_NEAR(kin->position().x, pusher->transform()->position().x, 1e-5f);
    // Two unit boxes that touch have their centres 1 apart; 0.9 leaves room for a slight overlap.
    EXPECT_GT(box->transform()->position().x, pusher->transform()->position().x + 0.9f) << "pushed ahead";
    // The check above would also hold if neither had moved, with the box at 0 and the pusher at
    // -3. This one rules that out.
    EXPECT_GT(box->transform()->position().x, 2.0f);

    // MovePosition moves the body and, after the step, its Transform.
    kin->MovePosition({10, 0.5f, 5});
    e.Tick(kStep);
    EXPECT_NEAR(pusher->transform()->position().x, 10.0f, 1e-5f);
    EXPECT_NEAR(pusher->transform()->position().z, 5.0f, 1e-5f);
}

TEST(PhysicsWorld, ChildCollidersFormOneBodyAndFollowTheirTransforms) {
    Engine e;
    MakeGround();
    GameObject* car = GameObject::Create("Car");
    car->transform()->localPosition = {0, 2, 0};
    // The car has no collider of its own; its shape comes from the two children below.
    Rigidbody* rb = MakeBody(car);
    GameObject* body = MakeBox("Body", {0, 0, 0}, {2, 0.5f, 4}, car->transform());
    GameObject* roof = MakeBox("Roof", {0, 0.5f, 0}, {1, 0.5f, 1}, car->transform());
    e.Run(150, kStep);
    EXPECT_EQ(PhysicsWorld::Find()->CollisionObjectCount(), 2) << "ground + one compound body";
    EXPECT_EQ(body->GetComponent<Collider>()->attachedRigidbody(), rb);
    EXPECT_EQ(roof->GetComponent<Collider>()->attachedRigidbody(), rb);
    // The body part is 0.5 high and centred on the car, so the car rests at 0.25. The roof begins
    // 0.25 above the car's origin and stays clear of the ground.
    EXPECT_NEAR(car->transform()->position().y, 0.25f, 0.03f) << "rests on the body part";

    // Turning the child 90 degrees turns its part of the shape: a ray from the
    // side now meets the long side of the body.
    body->transform()->SetLocalEulerAngles({0, 90, 0});
    e.Tick(kStep);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-10, 0.25f, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider.Get(), body->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody.Get(), rb);
    // The part is 4 long, so its turned face lies at x = -2; without the turn the ray would stop
    // at -1. At y = 0.25 the ray passes under the roof.
    EXPECT_NEAR(hit.point.x, -2.0f, 0.02f);
}

// Sibling bodies share one check of their parent's pose while they are written
// back; a parent that is itself a body, written between them, must be seen.
TEST(PhysicsWorld, BodiesWrittenAfterTheirParentBodySeeItsNewPose) {
    Engine e;
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->localPosition = {1, 0, 0};
    holder->transform()->SetLocalEulerAngles({0, 30, 0});
    GameObject* parent = MakeBox("Parent", {0, 5, 0}, {1, 1, 1}, holder->transform());
    GameObject* before = MakeBox("Before", {3, 0, 0}, {1, 1, 1}, parent->transform());
    MakeBody(before);  // written before its parent moves
    Rigidbody* p = MakeBody(parent);
    GameObject* after = MakeBox("After", {-3, 0, 0}, {1, 1, 1}, parent->transform());
    Rigidbody* a = MakeBody(after);
    for (int i = 0; i < 10; ++i) {
        e.Tick(kStep);
        ASSERT_NEAR(Vector3::Distance(p->position(), parent->transform()->position()), 0.0f, 1e-4f) << i;
        // A local pose worked out from the parent's old pose would be off by what the parent fell
        // in that step: 0.0039 in the first one, well above the tolerance.
        ASSERT_NEAR(Vector3::Distance(a->position(), after->transform()->position()), 0.0f, 1e-4f) << i;
    }
    // Ten steps of falling cover about 0.22, to y = 4.78. Without this check a scene in which
    // nothing moves would pass the distances above.
    EXPECT_LT(parent->transform()->position().y, 4.9f) << "the bodies fell";
}

TEST(PhysicsWorld, ScaleAndShapeChangesReachTheShapes) {
    Engine e;
    GameObject* root = GameObject::Create("Root");
    root->transform()->localScale = {2, 2, 2};
    GameObject* box = MakeBox("Box", {0, 0, 0}, {1, 1, 1}, root->transform());
    GameObject* ball = GameObject::Create("Ball", root->transform());
    ball->transform()->localPosition = {0, 0, 5};  // 10 in world space
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->radius = 1;
    GameObject* pill = GameObject::Create("Pill");
    pill->transform()->localPosition = {0, 0, -10};
    auto* capsule = pill->AddComponent<CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->height = 4;

    struct Case {
        Vector3 origin, dir;
        float expect;  // hit distance
    };
    auto check = [&](const char* what, std::initializer_list<Case> cases) {
        for (const Case& c : cases) {
            RaycastHit hit;
            // ASSERT returns from the lambda only, so a miss ends this group of rays and the test
            // goes on.
            ASSERT_TRUE(Physics::Raycast(c.origin, c.dir, hit, 100)) << what;
            EXPECT_NEAR(hit.distance, c.expect, 0.01f) << what << " from " << c.origin.x << "," << c.origin.y;
        }
    };
    // No tick has run yet. The box's half width of 0.5 doubles to 1, so the ray from -10 travels
    // 9. The unscaled capsule is met at its radius from the side, after 9.5.
    check("scaled by the parent", {{{-10, 0, 0}, {1, 0, 0}, 9},
                                   {{-10, 0, 10}, {1, 0, 0}, 8},   // sphere radius 2
                                   {{0, 10, -10}, {0, -1, 0}, 8},  // capsule top at y = 2
                                   {{-10, 0, -10}, {1, 0, 0}, 9.5f}});
    root->transform()->localScale = {1, 1, 1};
    box->GetComponent<BoxCollider>()->size = {4, 1, 1};
    capsule->direction = 0;  // now lies along X
    e.Tick(kStep);
    // The box is now 4 wide and unscaled: 10 - 2 = 8. The ball has come back to z = 5 with radius
    // 1, giving 9. The capsule's two distances have swapped, as its length now lies along x.
    check("after the changes", {{{-10, 0, 0}, {1, 0, 0}, 8},
                                {{-10, 0, 5}, {1, 0, 0}, 9},
                                {{0, 10, -10}, {0, -1, 0}, 9.5f},
                                {{-10, 0, -10}, {1, 0, 0}, 8}});
}

TEST(PhysicsWorld, RaycastFiltersByLayerAndTrigger) {
    Engine e;
    GameObject* near = MakeBox("Near", {0, 0, 2}, {1, 1, 1});
    near->layer = 3;
    GameObject* zone = MakeBox("Zone", {0, 0, 4}, {1, 1, 1});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    MakeBox("Far", {0, 0, 6}, {1, 1, 1});
    PhysicsWorld* w = PhysicsWorld::Get();
    RaycastHit hit;
    // The boxes stand in one line with front faces at 1.5, 3.5 and 5.5, so each filter below
    // uncovers the next one.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "Near");
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    // The mask has a bit for each layer to hit; clearing bit 3 leaves out "Near" alone.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, ~(1 << 3)));
    EXPECT_EQ(hit.collider->name(), "Zone");
    // The final false leaves triggers out, which the call above did not, so the ray passes through
    // "Zone".
    ASSERT_TRUE(w->Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, ~(1 << 3), false));
    EXPECT_EQ(hit.collider->name(), "Far");
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 1.0f)) << "out of reach";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 10.0f)) << "no direction";
}
