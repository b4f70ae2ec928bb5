/*
 * Checks which collision and trigger messages objects hear, in which step, and with what contact
 * data. A test starts an Engine, places boxes with or without a rigidbody, and adds Recorder
 * components that log each message with its kind, step and other party. It then advances the
 * engine by fixed steps and reads the logs. Cars are driven by writing their Transform before a
 * tick, so their contacts come from where the step finds them. World settings such as gravity and
 * the contact pair mode are made after the Engine exists and before the first step.
 */
#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

// A wall whose face towards the car is the plane x = 4.5, tagged "Barrier".
GameObject* MakeBarrier() {
    // The centre at 5 less half of the width 1 puts the face at 4.5.
    GameObject* wall = MakeBox("Wall", {5, 0.5f, 0}, {1, 3, 6});
    wall->tag = "Barrier";
    return wall;
}

// Drives `car` towards +x by its Transform, as the path tweens do.
void DriveInto(Engine& e, GameObject* car, int frames, float perFrame = 0.05f) {
    // The position is written before the tick, so the step in that tick already sees the move.
    for (int i = 0; i < frames; ++i) {
        car->transform()->localPosition.x += perFrame;
        e.Tick(kStep);
    }
}

// Checks a car's report of hitting the barrier. It takes a pointer so that a report that never
// came, passed as null, fails here instead of being dereferenced. An ASSERT only leaves this
// helper; the calling test goes on.
void ExpectWallContact(const Recorder::Entry* hit) {
    ASSERT_NE(hit, nullptr);
    const Collision& c = hit->collision;
    EXPECT_EQ(c.gameObject->tag, "Barrier");
    EXPECT_TRUE(c.collider->CompareTag("Barrier"));
    // The wall has a collider but no body, so there is no rigidbody to report.
    EXPECT_EQ(c.rigidbody.Get(), nullptr);
    ASSERT_GE(c.contactCount(), 1);
    ContactPoint p = c.contacts[0];
    // The tolerance is a little more than the 0.05 a frame moves the car, since the contact is
    // found only after the car has stepped up to or into the face.
    EXPECT_NEAR(p.point.x, 4.5f, 0.06f) << "on the wall's face";
    EXPECT_NEAR(p.normal.x, -1.0f, 0.01f) << "from the wall towards the car";
    EXPECT_NEAR(p.normal.Magnitude(), 1.0f, 1e-3f);
    EXPECT_EQ(p.otherCollider->gameObject->name, "Wall");
}

}  // namespace

// Kinematic against static is silent by default, as WhoMeetsWhom shows, so the mode has to be
// switched on before the first step. Staying pressed against the wall must not repeat the enter.
TEST(ContactReports, KinematicCarIntoBarrierReportsOnceWhenKinematicPairsAreOn) {
    Engine e;
    PhysicsWorld::Get()->SetContactPairsMode(ContactPairsMode::EnableKinematicStaticPairs);
    GameObject* wall = MakeBarrier();
    auto* wallLog = wall->AddComponent<Recorder>();
    // The car's front starts at 2.5 and the wall's face is at 4.5: 2 units at 0.05 a frame take
    // about 40 of the 60 frames.
    GameObject* car = MakeBox("Car", {2, 0.5f, 0}, {1, 1, 2});
    MakeBody(car, true);
    auto* log = car->AddComponent<Recorder>();
    DriveInto(e, car, 60);  // reaches the wall after ~30 frames, then keeps pressing
    EXPECT_EQ(log->Count("enter"), 1);
    ExpectWallContact(log->First("enter"));
    // The velocity is the other party's as seen by the listener, so a car moving at +2.5 hears
    // -2.5. That speed is 0.05 a step with steps of 0.02 seconds.
    EXPECT_NEAR(log->First("enter")->collision.relativeVelocity.x, -2.5f, 0.01f)
        << "the wall comes at the car";
    ASSERT_EQ(wallLog->Count("enter"), 1);
    const Collision& w = wallLog->First("enter")->collision;
    EXPECT_EQ(w.gameObject->name, "Car");
    // The wall hears the same contact with the normal turned round, since a normal points towards
    // the listener.
    EXPECT_NEAR(w.contacts[0].normal.x, 1.0f, 0.01f);

    // Pulled back and driven in again: a second contact.
    car->transform()->localPosition.x = 1;
    // A few steps away from the wall let the old contact end; otherwise the next touch would not
    // be a new enter.
    e.Run(3, kStep);
    // From x = 1 the front has 3 units to go, 60 frames at 0.05, so this drive is longer than the
    // first.
    DriveInto(e, car, 80);
    EXPECT_EQ(log->Count("enter"), 2);
}

TEST(ContactReports, DynamicCarMovedByItsTransformCrashesOnce) {
    // The player's car: a dynamic body held at its height, moved along its path.
    Engine e;
    MakeGround();
    MakeBarrier();
    GameObject* car = MakeBox("Car", {2, 0.5f, 0}, {1, 1, 2});
    Rigidbody* rb = MakeBody(car);
    // Holds the height while the Transform moves the car along, until the crash handler releases
    // it.
    rb->constraints = RigidbodyConstraints::FreezePositionY;
    auto* log = car->AddComponent<Recorder>();
    bool crashed = false;
    log->onCollision = [&](const Collision& c) {
        // The ground reports here too, and only the first barrier hit may throw the car.
        if (!c.collider->CompareTag("Barrier") || crashed) return;
        crashed = true;
        // Released before the impulse is added, or the upward part of it would be lost on the
        // frozen axis.
        rb->constraints = RigidbodyConstraints::None;
        // With the normal near (-1, 0, 0) the impulse is about (-20, 10, 0): back from the wall
        // and up.
        rb->AddForce((c.contacts[0].normal + Vector3::Up() * 0.5f) * 20, ForceMode::Impulse);
    };
    DriveInto(e, car, 60);
    int walls = 0;
    // Filtered by name, because the log also holds an enter for the ground.
    for (auto& en : log->entries) walls += en.kind == "enter" && en.other == "Wall";
    EXPECT_EQ(walls, 1);
    // Finds the first enter that names the wall; First("enter") would return the ground's. Null
    // goes through to ExpectWallContact, which fails on it.
    ExpectWallContact([&]() -> const Recorder::Entry* {
        for (auto& en : log->entries)
            if (en.kind == "enter" && en.other == "Wall") return &en;
        return nullptr;
    }());
    EXPECT_EQ(log->First("enter")->other, "Ground") << "the ground was met first, at rest";
    EXPECT_TRUE(crashed);
    EXPECT_LT(rb->velocity().x, 0) << "thrown back from the wall";
    EXPECT_GT(rb->velocity().y, 0) << "and up: the frozen axis was released first";
}

// A table of body kinds, trigger flags and pair modes. An empty expectation means that neither
// side hears anything.
TEST(ContactReports, WhoMeetsWhom) {
    enum Kind { Static, Kinematic, Dynamic };
    struct Case {
        const char* what;
        Kind a;
        bool aTrigger;
        Kind b;
        bool bTrigger;
        ContactPairsMode mode;
        const char* expectA;  // what A hears
    };
    // The mode only matters for solid pairs without a dynamic body. Trigger pairs report under the
    // default mode as long as one side has a body; the last row has none and stays silent even
    // with all pairs on.
    const Case cases[] = {
        {"dynamic on static", Dynamic, false, Static, false, ContactPairsMode::Default, "enter"},
        {"dynamic on kinematic", Dynamic, false, Kinematic, false, ContactPairsMode::Default, "enter"},
        {"kinematic on static", Kinematic, false, Static, false, ContactPairsMode::Default, ""},
        {"kinematic on static, pairs on", Kinematic, false, Static, false,
         ContactPairsMode::EnableKinematicStaticPairs, "enter"},
        {"kinematic on kinematic", Kinematic, false, Kinematic, false, ContactPairsMode::Default, ""},
        {"kinematic on kinematic, pairs on", Kinematic, false, Kinematic, false,
         ContactPairsMode::EnableKinematicKinematicPairs, "enter"},
        {"kinematic in static trigger", Kinematic, false, Static, true, ContactPairsMode::Default, "tenter"},
        {"kinematic trigger over static", Kinematic, true, Static, false, ContactPairsMode::Default,
         "tenter"},
        {"kinematic trigger over kinematic", Kinematic, true, Kinematic, false, ContactPairsMode::Default,
         "tenter"},
        {"dynamic in static trigger", Dynamic, false, Static, true, ContactPairsMode::Default, "tenter"},
        {"static in static trigger", Static, false, Static, true, ContactPairsMode::EnableAllContactPairs,
         ""},
    };
    for (const Case& c : cases) {
        Engine e;
        // Without gravity a dynamic box stays where it overlaps the other one.
        PhysicsWorld::Get()->SetGravity({0, 0, 0});
        PhysicsWorld::Get()->SetContactPairsMode(c.mode);
        GameObject* a = MakeBox("A", {0, 0, 0}, {1, 1, 1});
        a->GetComponent<BoxCollider>()->isTrigger = c.aTrigger;
        // Static is simply a collider with no rigidbody.
        if (c.a != Static) MakeBody(a, c.a == Kinematic);
        // Centres 0.9 apart with boxes 1 wide overlap by 0.1 from the first step.
        GameObject* b = MakeBox("B", {0.9f, 0, 0}, {1, 1, 1});
        b->GetComponent<BoxCollider>()->isTrigger = c.bTrigger;
        if (c.b != Static) MakeBody(b, c.b == Kinematic);
        auto* la = a->AddComponent<Recorder>();
        auto* lb = b->AddComponent<Recorder>();
        e.Run(3, kStep);
        // Only the first message counts, so the stays that follow an enter do not matter.
        std::string heardA = la->entries.empty() ? "" : la->entries.front().kind;
        std::string heardB = lb->entries.empty() ? "" : lb->entries.front().kind;
        EXPECT_EQ(heardA, c.expectA) << c.what;
        EXPECT_EQ(heardB, c.expectA) << c.what << " (both sides hear it)";
    }
}

// The body sits on the parent and the only collider on its child. The landing must reach both
// objects once, and the ground must see the parent as the other object but the child as the
// collider.
TEST(ContactReports, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    Engine e;
    MakeGround();
    GameObject* car = GameObject::Create("Car");
    car->transform()->localPosition = {0, 1, 0};
    Rigidbody* rb = MakeBody(car);
    GameObject* shell = MakeBox("Shell", {0, 0, 0}, {1, 1, 1}, car->transform());
    auto* carLog = car->AddComponent<Recorder>();
    auto* shellLog = shell->AddComponent<Recorder>();
    GameObject* ground = GameObject::Find("Ground");
    // The logs are attached before the first step so that the landing cannot be missed.
    auto* groundLog = ground->AddComponent<Recorder>();
    e.Run(50, kStep);
    ASSERT_EQ(carLog->Count("enter"), 1);
    ASSERT_EQ(shellLog->Count("enter"), 1);
    ASSERT_EQ(groundLog->Count("enter"), 1);
    const Collision& seen = groundLog->First("enter")->collision;
    EXPECT_EQ(seen.gameObject.Get(), car) << "the other party reads as the rigidbody's object";
    EXPECT_EQ(seen.collider->gameObject, shell);
    EXPECT_EQ(seen.rigidbody.Get(), rb);
    EXPECT_EQ(seen.contacts[0].otherCollider->gameObject, shell);
    // Seen from the ground the normal points down, from the car towards the listener.
    EXPECT_NEAR(seen.contacts[0].normal.y, -1.0f, 0.01f);
    EXPECT_LT(seen.relativeVelocity.y, -1.0f) << "the car came down at the ground";
    // thisCollider is the listener's side of the contact: the car hears it through the shell.
    EXPECT_EQ(carLog->First("enter")->collision.contacts[0].thisCollider->gameObject, shell);
}

TEST(ContactReports, TriggerStaysEveryStepWhileOverlappedThenExits) {
    Engine e;
    GameObject* slot = MakeBox("Slot", {3, 0, 0}, {2, 2, 2});
    slot->GetComponent<BoxCollider>()->isTrigger = true;
    auto* slotLog = slot->AddComponent<Recorder>();
    GameObject* car = MakeBox("Car", {0, 0, 0}, {1, 1, 1});
    MakeBody(car, true);
    auto* carLog = car->AddComponent<Recorder>();
    // 0.1 a step: overlapping while x is in (1.5, 4.5), 29 or 30 steps.
    DriveInto(e, car, 70, 0.1f);
    EXPECT_EQ(carLog->Count("tenter"), 1);
    EXPECT_EQ(carLog->Count("texit"), 1);
    EXPECT_EQ(slotLog->Count("tenter"), 1);
    EXPECT_EQ(slotLog->Count("texit"), 1);
    // Step numbers of the stays, to show that they follow one another without a gap.
    std::vector<long> stays;
    for (auto& en : carLog->entries)
        if (en.kind == "tstay") stays.push_back(en.step);
    // The bounds leave one step either way for rounding at the edges. The lower one also makes
    // sure the list is not empty before front() and back() are used.
    ASSERT_GE(stays.size(), 28u);
    EXPECT_LE(stays.size(), 31u);
    for (size_t i = 1; i < stays.size(); ++i) EXPECT_EQ(stays[i], stays[i - 1] + 1) << "a stay every step";
    // The first stay comes in the same step as the enter, and the exit one step after the last
    // stay.
    EXPECT_EQ(carLog->First("tenter")->step, stays.front());
    EXPECT_EQ(carLog->First("texit")->step, stays.back() + 1);
    EXPECT_EQ(carLog->First("tstay")->other, "Slot");
    EXPECT_EQ(slotLog->First("tstay")->other, "Car");
    EXPECT_EQ(carLog->Count("enter"), 0) << "a trigger never makes a collision";
}

TEST(ContactReports, HandlersMayDestroyAndSwitchOffMidReport) {
    Engine e;
    PhysicsWorld::Get()->SetGravity({0, 0, 0});
    // The car meets two barriers in the same step.
    GameObject* left = MakeBox("Left", {-0.9f, 0, 0}, {1, 1, 1});
    GameObject* right = MakeBox("Right", {0.9f, 0, 0}, {1, 1, 1});
    left->tag = right->tag = "Barrier";
    GameObject* car = MakeBox("Car", {0, 0, 0}, {1, 1, 1});
    MakeBody(car);
    auto* log = car->AddComponent<Recorder>();
    int calls = 0;
    // Destroys both parties while the step is still handing out reports. The car's collider is
    // reached after Destroy(car), which relies on the object staying usable until the handler is
    // done.
    log->onCollision = [&](const Collision& c) {
        ++calls;
        Object::Destroy(c.gameObject.Get());  // the wall it hit
        Object::Destroy(car);                 // and itself
        car->GetComponent<BoxCollider>()->enabled = false;
    };
    e.Tick(kStep);
    EXPECT_EQ(calls, 1) << "the first handler took the car out of the rest of the step";
    e.Run(3, kStep);
    EXPECT_EQ(GameObject::Find("Car"), nullptr);
    // Of the three boxes, the car and the wall it hit are gone; the other barrier remains.
    EXPECT_EQ(PhysicsWorld::Find()->CollisionObjectCount(), 1);

    // A trigger handler switching its own collider off ends the overlap quietly.
    GameObject* zone = MakeBox("Zone", {10, 0, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    GameObject* probe = MakeBox("Probe", {10, 0, 0}, {1, 1, 1});
    MakeBody(probe, true);
    auto* probeLog = probe->AddComponent<Recorder>();
    // The overlap starts with the probe placed inside the zone, and its first stay ends it.
    probeLog->onTriggerStay = [&](Collider*) { probe->GetComponent<BoxCollider>()->enabled = false; };
    e.Run(5, kStep);
    // Left on, the collider would go on hearing stays through the remaining steps.
    EXPECT_EQ(probeLog->Count("tstay"), 1);
    // Switching the collider off drops the pair without an exit, unlike moving out of the zone.
    EXPECT_EQ(probeLog->Count("texit"), 0);
}

// Pairs come and go while others stay: cars crossing one trigger at different
// speeds (so they enter and leave in another order than they came), a train of
// cars one slot-length apart (one leaves as the next comes in), and a box that
// rests, is lifted off the ground and lands again.
TEST(ContactReports, PairsThatComeAndGoAreReportedEachTime) {
    Engine e;
    // The slot spans x from -2 to 2. With cars 0.5 wide, a car overlaps it while its x is between
    // -2.25 and 2.25.
    GameObject* slot = MakeBox("Slot", {0, 0, 0}, {4, 2, 4});
    slot->GetComponent<BoxCollider>()->isTrigger = true;
    auto* slotLog = slot->AddComponent<Recorder>();
    struct Lane {
        const char* name;
        // start and speed are along x, in units and units per frame. Slow enters around frame 15
        // and leaves around frame 105; Fast enters about a frame later but is out by frame 31.
        float start, speed, z;
        GameObject* car = nullptr;
        Recorder* log = nullptr;
    };
    // The train cars start 4.5 apart, the slot's 4 plus a car's 0.5, so one reaches the far edge
    // as the next reaches the near one. The last leaves around frame 155, well within the 300.
    Lane lanes[] = {{"Slow", -3, 0.05f, -1.2f},      {"Fast", -7, 0.3f, 0},
                    {"Mid", -5, 0.12f, 1.2f},        {"Train0", -3, 0.15f, 0.6f},
                    {"Train1", -7.5f, 0.15f, 0.6f},  {"Train2", -12, 0.15f, 0.6f},
                    {"Train3", -16.5f, 0.15f, 0.6f}, {"Train4", -21, 0.15f, 0.6f}};
    // Two cars that trade places in one frame, made before and after the
    // others so that their pairs sort apart.
    auto makeCar = [](const std::string& name, Vector3 at) {
        GameObject* car = MakeBox(name, at, {0.5f, 0.5f, 0.5f});
        MakeBody(car, true);
        return car->AddComponent<Recorder>();
    };
    const Vector3 in{1.5f, 0, -1.7f}, out{30, 0, -1.7f};
    Recorder* swapA = makeCar("SwapA", in);
    for (Lane& l : lanes) {
        l.log = makeCar(l.name, {l.start, 0, l.z});
        l.car = l.log->gameObject;
    }
    Recorder* swapB = makeCar("SwapB", out);
    GameObject* ground = MakeGround();
    ground->transform()->localPosition = {0, -0.5f, 40};  // away from the cars
    GameObject* box = MakeBox("Box", {0, 0.5f, 40}, {1, 1, 1});
    MakeBody(box);
    auto* boxLog = box->AddComponent<Recorder>();

    long lifted = 0;
    for (int i = 0; i < 300; ++i) {
        for (Lane& l : lanes) l.car->transform()->localPosition.x += l.speed;
        // At frame 100 SwapA goes out and SwapB comes in; at 140 they change back. Both moves are
        // made before the tick, so one step sees the exit and the enter together.
        if (i == 100 || i == 140) {
            bool aIn = i == 140;
            swapA->transform()->localPosition = aIn ? in : out;
            swapB->transform()->localPosition = aIn ? out : in;
        }
        if (i == 60) {
            box->transform()->localPosition = {0, 3, 40};
            // Taken before this frame's tick, so contacts logged earlier have a smaller step
            // number.
            lifted = PhysicsWorld::Find()->StepCount();
        }
        e.Tick(kStep);
    }
    for (Lane& l : lanes) {
        // Names the lane in any failure below.
        SCOPED_TRACE(l.name);
        EXPECT_EQ(l.log->Count("tenter"), 1);
        EXPECT_EQ(l.log->Count("texit"), 1);
        std::vector<long> stays;
        for (auto& en : l.log->entries)
            if (en.kind == "tstay") stays.push_back(en.step);
        ASSERT_FALSE(stays.empty());
        for (size_t i = 1; i < stays.size(); ++i) EXPECT_EQ(stays[i], stays[i - 1] + 1);
        EXPECT_EQ(l.log->First("tenter")->step, stays.front());
        EXPECT_EQ(l.log->First("texit")->step, stays.back() + 1);
        int seen = 0;
        // Counted by name, since the slot's log mixes the stays of all the cars.
        for (auto& en : slotLog->entries) seen += en.kind == "tstay" && en.other == l.name;
        EXPECT_EQ(seen, static_cast<int>(stays.size())) << "the slot hears the same stays";
    }
    // Eight lanes enter once each; the swaps add SwapA at the start, SwapB at frame 100 and SwapA
    // again at 140. Exits are one fewer because SwapA is still inside when the run ends.
    EXPECT_EQ(slotLog->Count("tenter"), 8 + 3);
    EXPECT_EQ(slotLog->Count("texit"), 8 + 2);
    EXPECT_EQ(swapA->Count("tenter"), 2);
    EXPECT_EQ(swapA->Count("texit"), 1);
    EXPECT_EQ(swapB->Count("tenter"), 1);
    EXPECT_EQ(swapB->Count("texit"), 1);
    ASSERT_NE(swapB->First("tenter"), nullptr);
    EXPECT_EQ(swapB->First("tenter")->step, swapA->First("texit")->step) << "traded in one step";

    ASSERT_EQ(boxLog->Count("enter"), 2) << "landing, then landing again after the lift";
    EXPECT_LT(boxLog->entries[0].step, lifted);
    // The margin of steps shows that the box really left the ground and fell before the second
    // report.
    EXPECT_GT(boxLog->entries[1].step, lifted + 5);
    EXPECT_EQ(boxLog->entries[1].other, "Ground");
}
