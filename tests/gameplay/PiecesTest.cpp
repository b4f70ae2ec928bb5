// The moving pieces of a level, built from small templates of their own.

#include <functional>

#include "GameplayFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Template.h"
#include "gameplay/InteractDoubleDriftCar.h"
#include "gameplay/InteractDriftCar.h"
#include "gameplay/InteractMoveCar.h"
#include "gameplay/ParkingScript.h"
#include "gameplay/PropMovementScript.h"

namespace gameplay_test {
namespace {

using engine::GameObject;
using engine::Vector3;

// Turns JSON text into live objects, so a test can keep its positions, delays and speeds beside
// the numbers it expects. Tests whose piece needs Start run one Frame() after building and only
// then count time with Advance().
class PiecesTest : public GameplayTest {
protected:
    // Gives null when FromText yields no template, so bad JSON shows up at the caller's null check
    // and not as a crash in here.
    GameObject* Build(const std::string& json) {
        auto tpl = engine::Template::FromText(json, "test piece");
        return tpl ? tpl->Instantiate() : nullptr;
    }
    // The lane runs along x from 0 to 100, so the car's local x is the distance it has driven.
    // Start and End are siblings of the car and stay put while it moves. Gravity starts on, and
    // yanwu1 and Carlights start off, so that a test can see the mover change each of them.
    GameObject* Lane(float speed, float startTime) {
        return Build(R"({ "name": "Lane", "children": [
            { "name": "Car", "transform": { "position": [0, 0, 0] },
              "components": [ { "type": "Rigidbody", "useGravity": true },
                              { "type": "InteractMoveCar", "startPos": "@Start", "endPos": "@End",
                                "startTime": )" +
                     std::to_string(startTime) + R"(, "speed": )" + std::to_string(speed) + R"( } ],
              "children": [ { "name": "Exhaust", "children": [ { "name": "yanwu1", "active": false } ] },
                            { "name": "Carlights", "active": false } ] },
            { "name": "Start", "transform": { "position": [0, 0, 0] } },
            { "name": "End", "transform": { "position": [100, 0, 0] } } ] })");
    }
};

TEST_F(PiecesTest, LaneCarDrivesAtItsSpeedAfterItsDelayAndStopsWhenTouched) {
    // A speed of 0 does not mean a parked car: it drives 25 units in the second. The row with a 2
    // s delay ends at the same x as the one without, because the measured second begins after the
    // wait.
    struct Case {
        float speed, startTime, expectedX;  // after 1 s of driving (startTime + 1 s)
    } cases[] = {{0, 0, 25}, {10, 0, 10}, {10, 2, 10}};
    for (auto c : cases) {
        GameObject* lane = Lane(c.speed, c.startTime);
        ASSERT_NE(lane, nullptr);
        GameObject* car = lane->FindChild("Car");
        Frame();  // Start
        Advance(c.startTime);
        // At 25 units/s a car covers the 0.5 tolerance in 0.02 s, so it leaves room for about a
        // frame of driving but would catch a delay that was ignored: 2 s at 10 units/s is 20
        // units.
        EXPECT_NEAR(car->transform()->localPosition.x, 0, 0.5f) << "waits " << c.startTime << " s";
        Advance(1);
        EXPECT_NEAR(car->transform()->localPosition.x, c.expectedX, 0.6f) << "speed " << c.speed;
        EXPECT_TRUE(car->FindInChildren("yanwu1")->activeSelf());
        EXPECT_TRUE(car->FindChild("Carlights")->activeSelf());
        auto* rb = car->GetComponent<engine::Rigidbody>();
        EXPECT_FALSE(rb->useGravity);
        EXPECT_TRUE(rb->isKinematic) << "the lane keeps the car; nothing pushes it off";

        car->GetComponent<InteractMoveCar>()->StopMove();
        // Read before any more time passes. A car still driving at 10 units/s would be 5 units
        // further on after the next half second, far outside the 0.05 allowed.
        const float stoppedAt = car->transform()->localPosition.x;
        Advance(0.5f);
        EXPECT_TRUE(rb->useGravity);
        EXPECT_FALSE(rb->isKinematic) << "stopped, it falls under physics";
        EXPECT_EQ(rb->constraints, engine::RigidbodyConstraints::None);
        EXPECT_FALSE(car->FindInChildren("yanwu1")->activeSelf());
        EXPECT_NEAR(car->transform()->localPosition.x, stoppedAt, 0.05f) << "no more lane motion";
        engine::Object::Destroy(lane);
        // Runs a frame after Destroy so that the next case builds its lane without this one.
        Frame();
    }
}

TEST_F(PiecesTest, CirclingCarTurnsOnceInItsDurationAndCourseCarNeedsWaypoints) {
    // The car hangs under the pivot, 2 units out, so turning the pivot carries the car around.
    // That is why the checks read the pivot's y angle and not the car's position.
    GameObject* circle = Build(R"({ "name": "Circle", "children": [ { "name": "Pivot", "children": [
        { "name": "Car", "transform": { "position": [2, 0, 0] },
          "components": [ { "type": "InteractDriftCar", "driftPoint": "@Pivot", "duration": 0, "isClockwise": true } ],
          "children": [ { "name": "Exhaust", "children": [ { "name": "yanwu1", "active": false } ] } ] } ] } ] })");
    ASSERT_NE(circle, nullptr);
    GameObject* pivot = circle->FindChild("Pivot");
    Frame();
    Advance(0.75f);  // a quarter of the 3 s a turn that duration 0 means
    // 0.75 s of 3 s is a quarter of 360, so 90 degrees. The turn runs at 120 degrees a second,
    // which makes the tolerance of 3 worth 0.025 s.
    EXPECT_NEAR(pivot->transform()->localEulerAngles().y, 90, 3);
    GameObject* car = pivot->FindChild("Car");
    car->GetComponent<InteractDriftCar>()->StopMove();
    // Taken after StopMove; a pivot that kept turning would add 60 degrees in the half second that
    // follows.
    const float y = pivot->transform()->localEulerAngles().y;
    Advance(0.5f);
    EXPECT_NEAR(pivot->transform()->localEulerAngles().y, y, 0.01f);
    EXPECT_FALSE(car->FindInChildren("yanwu1")->activeSelf());

    // Emptied first so that the message looked for below can only come from building the course.
    log.Clear();
    GameObject* course =
        Build(R"({ "name": "Course", "components": [ { "type": "InteractDoubleDriftCar", "speed": 5 } ] })");
    ASSERT_NE(course, nullptr);
    // No frame has run since Build, so the empty path is reported while the object is being
    // created.
    EXPECT_TRUE(log.Has("!!路径为空!!"));
    Advance(0.5f);
    // With speed 5 a car that moved at all would be about 2.5 units away by now; without waypoints
    // it stays at the origin.
    EXPECT_EQ(course->transform()->position(), Vector3::Zero());
}

TEST_F(PiecesTest, CourseCarKeepsSmokingAfterTheHit) {
    GameObject* course = Build(R"({ "name": "Course", "children": [
        { "name": "Car", "components": [ { "type": "Rigidbody" },
            { "type": "InteractDoubleDriftCar", "pathTra": ["@P0", "@P1", "@P2"], "speed": 4 } ],
          "children": [ { "name": "Exhaust", "children": [ { "name": "yanwu1", "active": false } ] } ] },
        { "name": "P0", "transform": { "position": [0, 0, 0] } },
        { "name": "P1", "transform": { "position": [4, 0, 4] } },
        { "name": "P2", "transform": { "position": [8, 0, 0] } } ] })");
    GameObject* car = course->FindChild("Car");
    Frame();
    Advance(1);
    EXPECT_GT(car->transform()->position().x, 1);
    car->GetComponent<InteractDoubleDriftCar>()->StopMove();
    // Here the course car differs from the lane and circling cars, whose StopMove switches yanwu1
    // off. No frame runs in between, so smoke and gravity must be right as soon as StopMove
    // returns.
    EXPECT_TRUE(car->FindInChildren("yanwu1")->activeSelf());
    EXPECT_TRUE(car->GetComponent<engine::Rigidbody>()->useGravity);
}

// A heavy box is thrown through each moving traffic car while it drives: the
// car keeps its path (its contacts still reach the player's car through the
// normal reports), and once stopped it rests on the floor where it was.
TEST_F(PiecesTest, MovingCarsKeepTheirPathsWhenPushedAndStopOnTheFloor) {
    // The box is 1 high and centred at -1 + 0.5 = -0.5, which puts its top at y = 0. A car resting
    // on the floor therefore has a height near 0.
    const std::string ground = R"({ "name": "Ground", "transform": { "position": [0, -1, 0] },
        "components": [ { "type": "BoxCollider", "size": [60, 1, 60], "center": [0, 0.5, 0] } ] })";
    // Spliced into each JSON text below, so the three pieces share one car prefab and differ in
    // the mover that drives it.
    const std::string traffic = R"("template": "Prefabs/Level/TrafficCar")";
    // For the circle, offPath is the distance from the centre less the radius 3: a car at x 0, z
    // 3.04 is 0.04 off. Lane and course both run along z = 3, so only z is compared and x may
    // change freely. Height is left out here and followed separately as `lowest`.
    struct Case {
        const char* kind;
        std::string json;
        // Distance of the car from its designed path.
        std::function<float(Vector3)> offPath;
    } cases[] = {
        {"circle",
         R"({ "name": "Circle", "children": [ { "name": "Pivot", "children": [
            { "name": "Car", )" +
             traffic + R"(, "transform": { "position": [3, 0, 0] },
              "components": [ { "type": "InteractDriftCar", "driftPoint": "@Pivot", "duration": 4,
                                "isClockwise": true } ] } ] } ] })",
         [](Vector3 p) { return std::fabs(std::hypot(p.x, p.z) - 3); }},
        {"lane",
         R"({ "name": "Lane", "children": [
            { "name": "Car", )" +
             traffic + R"(, "transform": { "position": [-8, 0, 3] },
              "components": [ { "type": "InteractMoveCar", "startPos": "@Start", "endPos": "@End", "speed": 4 } ] },
            { "name": "Start", "transform": { "position": [-8, 0, 3] } },
            { "name": "End", "transform": { "position": [8, 0, 3] } } ] })",
         [](Vector3 p) { return std::fabs(p.z - 3); }},
        {"course",
         R"({ "name": "Course", "children": [
            { "name": "Car", )" +
             traffic + R"(, "transform": { "position": [-6, 0, 3] },
              "components": [ { "type": "InteractDoubleDriftCar", "pathTra": ["@P0", "@P1"], "speed": 4 } ] },
            { "name": "P0", "transform": { "position": [-6, 0, 3] } },
            { "name": "P1", "transform": { "position": [6, 0, 3] } } ] })",
         [](Vector3 p) { return std::fabs(p.z - 3); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.kind);
        GameObject* floor = Build(ground);
        GameObject* piece = Build(c.json);
        ASSERT_NE(piece, nullptr);
        GameObject* car = piece->FindInChildren("Car");
        ASSERT_NE(car, nullptr);
        Frame();
        Advance(0.5f);
        // A 50 kg box thrown across the car's path, aimed at where it is now.
        const Vector3 at = car->transform()->position();
        GameObject* box = Build(R"({ "name": "Box", "components": [ { "type": "Rigidbody", "mass": 50 },
            { "type": "BoxCollider", "size": [1.5, 1.5, 1.5], "center": [0, 0.75, 0] } ] })");
        // The box starts 3 units to the side and flies at 15 units/s, so it reaches this spot in
        // 0.2 s, while a car at 4 units/s moves on 0.8. Its collider is centred at 0.75 and 1.5
        // high, so its underside is level with the car's origin.
        box->transform()->SetPosition(at + Vector3{0, 0, -3});
        Frame();
        box->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 15});
        // `worst` keeps the largest deviation of all 120 frames, so a knock fails the test even if
        // the car returns to its path. `lowest` starts above the floor so that the first real
        // height replaces it.
        float worst = 0, lowest = 1;
        for (int i = 0; i < 120; ++i) {
            Frame();
            worst = std::max(worst, c.offPath(car->transform()->position()));
            lowest = std::min(lowest, car->transform()->position().y);
        }
        EXPECT_LT(worst, 0.05f);
        EXPECT_NEAR(lowest, 0, 0.05f);

        // Stopped: it stays where it stopped, on the floor.
        engine::Object::Destroy(box);
        // Each piece adds one of the three movers, and the null checks let the same lines serve
        // every case. The box is destroyed before the stop, so it cannot shove the car once
        // physics has taken over.
        if (auto* m = car->GetComponent<InteractMoveCar>()) m->StopMove();
        if (auto* d = car->GetComponent<InteractDriftCar>()) d->StopMove();
        if (auto* k = car->GetComponent<InteractDoubleDriftCar>()) k->StopMove();
        const Vector3 stoppedAt = car->transform()->position();
        Advance(2);
        const Vector3 rest = car->transform()->position();
        // The 0.15 covers settling on the floor, in any direction. A car that kept its 4 units/s
        // would pass it in about 0.04 s, so the driving speed must not carry on after the stop.
        EXPECT_LT(Vector3::Distance(rest, stoppedAt), 0.15f);
        EXPECT_GT(rest.y, -0.1f) << "not through the floor";
        engine::Object::Destroy(piece);
        engine::Object::Destroy(floor);
        Frame();
    }
}

TEST_F(PiecesTest, PropMoverSnapsBackAndKeepsAtLeastTheSmallestThreshold) {
    GameObject* prop = Build(R"({ "name": "Crate", "transform": { "position": [0, 0, 0] }, "components": [
        { "type": "PropMovementScript", "TrahsHold": 0.05, "isMoving": true, "targetPosition": [1, 0, 0],
          "speed": 1 } ] })");
    auto* mover = prop->GetComponent<PropMovementScript>();
    Frame();
    // The template asks for 0.05; by the end of the first frame the mover has raised it to 0.15.
    EXPECT_FLOAT_EQ(mover->TrahsHold, 0.15f);
    Advance(0.5f);
    EXPECT_NEAR(prop->transform()->position().x, 0.5f, 0.05f);
    // Within 0.15 of the target on every axis it starts over.
    Advance(0.4f);
    // With the threshold at 0.15 the crate starts over near x = 0.85, so after about 0.9 s it is
    // only some 0.05 from its start. Had 0.05 been kept, it would still be near 0.9.
    EXPECT_LT(prop->transform()->position().x, 0.1f);
}

TEST_F(PiecesTest, ParkingSlotShowsItsMarksOnlyOnceParked) {
    GameObject* slot = engine::Resources::Instantiate("Prefabs/Level/ParkingSlot");
    ASSERT_NE(slot, nullptr);
    Frame();
    // The marks are found by position: second child of the first child, and second child of the
    // slot. Reordering the children in the prefab breaks these lookups.
    GameObject* inner = slot->transform()->GetChild(0)->GetChild(1)->gameObject;
    GameObject* outer = slot->transform()->GetChild(1)->gameObject;
    EXPECT_FALSE(inner->activeSelf());
    EXPECT_FALSE(outer->activeSelf());
    // No frame follows, so both marks must be on by the time ParkingMethod returns.
    slot->GetComponent<ParkingScript>()->ParkingMethod();
    EXPECT_TRUE(inner->activeSelf());
    EXPECT_TRUE(outer->activeSelf());
}

}  // namespace
}  // namespace gameplay_test
