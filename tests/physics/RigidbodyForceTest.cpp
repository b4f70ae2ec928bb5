/*
 * Checks how forces, torques, drag and constraints change a body's velocity where there is no
 * gravity and nothing to hit. Each test builds a Floating scene, queues pushes on its body, ticks,
 * and then reads the velocity or pose that came out. The table tests build a new scene for each
 * row, so motion from one case cannot leak into the next.
 */
#include "PhysicsFixture.h"

using namespace physics_test;

namespace {
// The engine is a member, so it is constructed before the constructor body asks for the world and
// creates the box.
struct Floating {
    Engine e;
    GameObject* box;
    Rigidbody* rb;
    Floating() {
        PhysicsWorld::Get()->SetGravity({0, 0, 0});
        box = MakeBox("Box", {0, 0, 0}, {1, 1, 1});
        rb = MakeBody(box);
        // A mass other than 1 keeps the modes that divide by mass apart from those that do not.
        rb->mass = 2;
        // Zero keeps the spin made by a torque from fading over the steps that follow.
        rb->angularDrag = 0;
        e.Tick(kStep);
    }
};
}  // namespace

TEST(Rigidbody, FrozenAxesIgnoreImpulsesAndTorques) {
    using RC = RigidbodyConstraints;
    struct Case {
        RC constraints;
        Vector3 velocity;  // after an impulse (2, 4, 6) on a 2 kg body
        // Holds 1 where the body must turn and 0 where it must not; it is not an expected speed.
        Vector3 spin;      // mask of the spin after a torque impulse on every axis
    };
    const Case cases[] = {
        {RC::None, {1, 2, 3}, {1, 1, 1}},
        {RC::FreezePositionX, {0, 2, 3}, {1, 1, 1}},
        {RC::FreezePositionY | RC::FreezeRotationY, {1, 0, 3}, {1, 0, 1}},
        {RC::FreezePosition, {0, 0, 0}, {1, 1, 1}},
        {RC::FreezeRotationX | RC::FreezeRotationZ, {1, 2, 3}, {0, 1, 0}},
        {RC::FreezeAll, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Floating f;
        f.rb->constraints = c.constraints;
        Vector3 start = f.box->transform()->position();
        f.rb->AddForce({2, 4, 6}, ForceMode::Impulse);
        f.rb->AddTorque({1, 1, 1}, ForceMode::Impulse);
        f.e.Run(10, kStep);
        Vector3 v = f.rb->velocity();
        Vector3 w = f.rb->angularVelocity();
        Vector3 moved = f.box->transform()->position() - start;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(v[i], c.velocity[i], 1e-4f)
                << "constraints " << static_cast<int>(c.constraints) << " axis " << i;
            // With a steady velocity the distance is v * 10 * 0.02, so 3 on the z axis moves the
            // box 0.6.
            EXPECT_NEAR(moved[i], c.velocity[i] * 10 * kStep, 1e-3f)
                << "constraints " << static_cast<int>(c.constraints);
            // A frozen axis must read exactly 0. A free one need only pass 0.1 in either
            // direction, as its speed depends on the box's inertia.
            if (c.spin[i] == 0)
                EXPECT_EQ(w[i], 0.0f) << "constraints " << static_cast<int>(c.constraints) << " axis " << i;
            else
                EXPECT_GT(std::fabs(w[i]), 0.1f)
                    << "constraints " << static_cast<int>(c.constraints) << " axis " << i;
        }
    }
}

TEST(Rigidbody, ForceModesScaleByMassAndTime) {
    struct Case {
        ForceMode mode;
        float expectVx;  // after (10, 0, 0) on a 2 kg body and one step
    };
    // In numbers: Force gives 10 / 2 * 0.02 = 0.1, Acceleration 0.2, Impulse 5 and VelocityChange
    // 10, so no two modes can be mistaken for each other.
    const Case cases[] = {
        {ForceMode::Force, 10 / 2.0f * kStep},
        {ForceMode::Acceleration, 10 * kStep},
        {ForceMode::Impulse, 10 / 2.0f},
        {ForceMode::VelocityChange, 10},
    };
    for (const Case& c : cases) {
        Floating f;
        f.rb->AddForce({10, 0, 0}, c.mode);
        f.e.Tick(kStep);
        EXPECT_NEAR(f.rb->velocity().x, c.expectVx, 1e-4f) << static_cast<int>(c.mode);
        // If the force were still applied, the 0.1 of the Force case would now read 0.2.
        f.e.Tick(kStep);
        EXPECT_NEAR(f.rb->velocity().x, c.expectVx, 1e-4f) << "a force lasts one step only";
    }
    // Relative force follows the body's turn; a hard torque kick is capped.
    Floating f;
    // A quarter turn about y carries local +z to world +x. No tick comes between the turn and the
    // push, so the relative force has to use the Transform's new rotation.
    f.box->transform()->SetLocalEulerAngles({0, 90, 0});
    f.rb->AddRelativeForce({0, 0, 1}, ForceMode::VelocityChange);
    f.rb->AddTorque({0, 500, 0}, ForceMode::Impulse);
    f.e.Tick(kStep);
    EXPECT_NEAR(f.rb->velocity().x, 1.0f, 1e-4f);
    EXPECT_NEAR(f.rb->velocity().z, 0.0f, 1e-4f);
    EXPECT_NEAR(f.rb->angularVelocity().Magnitude(), f.rb->maxAngularVelocity, 1e-3f);
}

TEST(Rigidbody, DragKeepsOneMinusDtTimesDragEachStep) {
    Floating f;
    f.rb->drag = 5;  // keeps 0.9 of the velocity each step
    f.rb->SetVelocity({10, 0, 0});
    f.e.Run(3, kStep);
    // 1 - 0.02 * 5 = 0.9, so 10 becomes 9, then 8.1, then 7.29.
    EXPECT_NEAR(f.rb->velocity().x, 10 * 0.9f * 0.9f * 0.9f, 1e-3f);
    f.rb->drag = 100;  // dt * drag >= 1 stops the body dead
    f.e.Tick(kStep);
    // Without a floor at zero the factor would be 1 - 0.02 * 100 = -1 and the body would fly
    // backwards.
    EXPECT_NEAR(f.rb->velocity().x, 0.0f, 1e-5f);
}

TEST(Rigidbody, KinematicSwitchAndForcesOnInactiveBodies) {
    Floating f;
    f.rb->isKinematic = true;
    f.rb->AddForce({0, 0, 100}, ForceMode::Impulse);
    f.e.Tick(kStep);
    EXPECT_NEAR(f.box->transform()->position().z, 0.0f, 1e-6f) << "kinematic bodies ignore forces";
    f.rb->isKinematic = false;
    // The earlier impulse must not have been stored: it would add 50 to z, while this one alone
    // gives 2 / 2 = 1.
    f.rb->AddForce({0, 0, 2}, ForceMode::Impulse);
    f.e.Tick(kStep);
    EXPECT_NEAR(f.rb->velocity().z, 1.0f, 1e-4f);

    f.box->SetActive(false);
    // No step runs while the box is off, so a push that was merely held back would show up as 100
    // / 2 = 50 on y.
    f.rb->AddForce({0, 100, 0}, ForceMode::Impulse);
    f.box->SetActive(true);
    f.e.Tick(kStep);
    EXPECT_NEAR(f.rb->velocity().y, 0.0f, 1e-4f) << "a push while switched off is dropped";

    f.rb->Sleep();
    EXPECT_TRUE(f.rb->IsSleeping());
    // Sleep clears the velocity at once, with no tick in between.
    EXPECT_EQ(f.rb->velocity(), Vector3::Zero());
    f.rb->WakeUp();
    EXPECT_FALSE(f.rb->IsSleeping());
}
