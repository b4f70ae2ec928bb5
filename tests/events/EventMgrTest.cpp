/*
 * Checks EventMgr as an event bus: callbacks are registered under a name, run in order by an
 * emission, and can be paused or stopped. A registration with a target object lands in two places,
 * the plain name and a key built from the object's name, tag and layer. A plain emission calls the
 * first, while a filtered one walks the keys and calls those its rules match. Stopping and pausing
 * act on a single key, so the two places can drift apart. The bus is static state shared by the
 * tests.
 */
#include <gtest/gtest.h>

#include "EventTestSupport.h"
#include "engine/core/Log.h"

using engine::Action;

namespace {
// The event name comes first, then a field and its value for name, tag and layer, each wrapped in
// "##" and joined by "__".
const char* kTapCar3 = "TAP__##name##Car3##__##tag##Player##__##layer##8##";

// Tests at compile time whether some EmitEvent overload takes a value of type T, without calling
// it.
template <class T>
concept EmitsWith = requires(T v) {
    EventMgr::EmitEvent(std::string(), v);
};
// Numbers are delays, other values senders; a bare bool is refused rather than read as 1 s.
static_assert(EmitsWith<float> && EmitsWith<int> && EmitsWith<EventValue> && EmitsWith<const char*>);
static_assert(!EmitsWith<bool>);
}  // namespace

TEST_F(BusTest, CallsInOrderAndRemovesEveryEqualRegistration) {
    std::vector<std::string> journal;
    Listener a{0, &journal, "a"}, b{0, &journal, "b"};
    EventMgr::StartListening("E", a.Cb());
    EventMgr::StartListening("E", b.Cb());
    EventMgr::StartListening("E", a.Cb());
    EventMgr::EmitEvent("E");
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a"}));

    // Built anew from the same owner and method: removes both registrations of a.
    EventMgr::StopListening("E", Action::Bind(&a, &Listener::On));
    // Without this the journal would still hold the three entries of the first emission.
    journal.clear();
    EventMgr::EmitEvent("E");
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}));

    // A lambda is only equal to its own copies.
    int lambdaCalls = 0;
    Action lambda([&] { ++lambdaCalls; });
    EventMgr::StartListening("L", lambda);
    // The same code in a second Action is not equal to the first, so this removes nothing and the
    // next emission still counts.
    EventMgr::StopListening("L", Action([&] { ++lambdaCalls; }));
    EventMgr::EmitEvent("L");
    EventMgr::StopListening("L", lambda);
    EventMgr::EmitEvent("L");
    EXPECT_EQ(lambdaCalls, 1);
    EXPECT_TRUE(EventMgr::EventExists("L")) << "an emptied event keeps its key";
}

TEST_F(BusTest, NameNobodyListenedToStoresNoSenderButKeepsData) {
    // A name without an event reads as paused, although nobody paused it.
    EXPECT_TRUE(EventMgr::isPaused("Ghost"));
    EventMgr::EmitEvent("Ghost", EventValue("me"));
    // A delay makes no difference: the sender is not kept for later either.
    EventMgr::EmitEvent("Ghost", 0.5f, EventValue("me"));
    EXPECT_TRUE(EventMgr::GetSender("Ghost").IsEmpty());
    EventMgr::EmitEventData("Ghost", 7);
    EXPECT_EQ(EventMgr::GetInt("Ghost"), 7);
    EXPECT_FALSE(EventMgr::IsListening());
}

TEST_F(BusTest, PauseOneNameOrAll) {
    Listener a;
    EventMgr::StartListening("A", a.Cb());
    EXPECT_FALSE(EventMgr::isPaused("A"));

    EventMgr::PauseListening("A");
    EventMgr::EmitEvent("A");
    EventMgr::EmitEvent("A", EventValue("s"));
    // Storing and calling are separate steps: the value is kept, but the paused listener is not
    // called.
    EventMgr::EmitEventData("A", true);
    EXPECT_EQ(a.calls, 0);
    EXPECT_TRUE(EventMgr::GetSender("A").IsEmpty()) << "a paused name stores no sender";
    EXPECT_TRUE(EventMgr::GetBool("A")) << "EmitEventData stores even while paused";

    EventMgr::RestartListening("A");
    EventMgr::EmitEvent("A", EventValue("s"));
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(*EventMgr::GetSender("A").As<std::string>(), "s");

    // B never had an event: pausing or restarting it gives it no flag, so it stays "paused".
    EventMgr::PauseListening("B");
    EventMgr::RestartListening();
    EXPECT_TRUE(EventMgr::isPaused("B"));

    // Without a name, the call pauses each name that has an event; A misses one emission and hears
    // the next after the restart.
    EventMgr::PauseListening();
    EventMgr::EmitEvent("A");
    EXPECT_EQ(a.calls, 1);
    EventMgr::RestartListening();
    EventMgr::EmitEvent("A");
    EXPECT_EQ(a.calls, 2);
}

TEST_F(BusTest, StopAllEmptiesEventsAndKeepsTheRest) {
    Listener a;
    EventMgr::StartListening("A", a.Cb(), "id");
    EventMgr::SetData("A", 3);
    EventMgr::EmitEvent("A", EventValue("s"));
    EventMgr::PauseListening("A");
    // Only the events go. The value and the sender stored under the same name can still be read
    // afterwards.
    EventMgr::StopAll();

    EXPECT_FALSE(EventMgr::IsListening());
    EXPECT_FALSE(EventMgr::EventExists("A"));
    EXPECT_TRUE(EventMgr::isPaused("A"));
    EXPECT_EQ(EventMgr::GetInt("A"), 3);
    EXPECT_EQ(*EventMgr::GetSender("A").As<std::string>(), "s");

    // A new event starts unpaused, whatever flag its name kept.
    EventMgr::StartListening("A", a.Cb());
    EXPECT_FALSE(EventMgr::isPaused("A"));
    EventMgr::EmitEvent("A");
    // One call came before StopAll and one after the new registration.
    EXPECT_EQ(a.calls, 2);
}

TEST_F(BusTest, StopByIdentifier) {
    Listener a, b;
    EventMgr::StartListening("A", a.Cb(), "hud");
    EventMgr::StartListening("A", b.Cb());
    // None of these three matches: an empty identifier does not pick the listener registered
    // without one, "other" is unused, and "Nope" has no event.
    EventMgr::StopListening("A", std::string());
    EventMgr::StopListening("A", "other");
    EventMgr::StopListening("Nope", "hud");
    EventMgr::EmitEvent("A");
    EXPECT_EQ(a.calls, 1);

    EventMgr::StopListening("A", "hud");
    EventMgr::EmitEvent("A");
    EXPECT_EQ(a.calls, 1);
    // b had no identifier and heard both emissions.
    EXPECT_EQ(b.calls, 2);

    // An identifier can be reused after stopping: it then names the new callback.
    Listener c;
    EventMgr::StartListening("A", c.Cb(), "hud");
    EventMgr::StopListening("A", "hud");
    EventMgr::EmitEvent("A");
    EXPECT_EQ(c.calls, 0);
}

// [SECTION] Target-scoped listeners and filters

TEST_F(BusTest, TargetScopedKeyAndMissingTarget) {
    engine::GameObject* car = Object("Car3", "Player", 8);
    Listener a;
    EventMgr::StartListening("TAP", car, a.Cb());
    EXPECT_EQ(EventMgr::TargetKey("TAP", *car), kTapCar3);
    // A single targeted registration creates both events, each with its own unpaused flag.
    EXPECT_TRUE(EventMgr::EventExists("TAP"));
    EXPECT_TRUE(EventMgr::EventExists(kTapCar3));
    EXPECT_FALSE(EventMgr::isPaused(kTapCar3));

    engine::GameObject* gone = Object("Gone", "Untagged", 0);
    // Taken while the object is alive, so that the test can later pass a reference to a destroyed
    // object and not a dangling raw pointer.
    engine::Ref<engine::GameObject> goneRef(gone);
    engine::Object::Destroy(gone);
    e.Tick(0.016f);

    // Drops the registrations made above, so that IsListening below depends on the two refused
    // calls alone.
    EventMgr::ResetForTests();
    engine::LogCapture log;
    EventMgr::StartListening("TAP", nullptr, a.Cb(), "x");
    EventMgr::StartListening("TAP", goneRef, a.Cb(), "x");
    EXPECT_EQ(log.Count("The specified target is not a valid GameObject."), 2);
    EXPECT_FALSE(EventMgr::IsListening());
}

TEST_F(BusTest, PlainAndFilteredEmissionsReachATargetListener) {
    Listener a;
    EventMgr::StartListening("TAP", Object("Car3", "Player", 8), a.Cb());
    // The listener sits under two keys but is called once, because a plain emission uses the plain
    // name only.
    EventMgr::EmitEvent("TAP");
    EXPECT_EQ(a.calls, 1);
    // The 0 is the delay, so the filtered call happens at once and the count can be checked on the
    // next line.
    EventMgr::EmitEvent("TAP", "name:Car*", 0);
    EXPECT_EQ(a.calls, 2);
    EventMgr::EmitEvent("TAP", "name:Bus*;tag:Player", 0);
    EXPECT_EQ(a.calls, 2) << "one rule of two matching is not enough";
}

// One object, one filter, and whether the listener scoped to that object is called.
struct FilterCase {
    const char* filter;
    const char* name;
    const char* tag;
    int layer;
    bool reached;
};

TEST_F(BusTest, FilterPatterns) {
    // Rules are separated by ";" and each is a field, ":" and a pattern; every valid rule must
    // match. Layers are compared as text, so "*8" accepts 18 while "8" does not. A key part is
    // read only up to "_": an object named Car_3 is matched as Car, which is why "name:Car"
    // reaches it and "name:Car_3" does not.
    const FilterCase cases[] = {
        {"name:Car*", "Car3", "Player", 8, true},
        {"name:*3", "Car3", "Player", 8, true},
        {"name:*ar*", "Car3", "Player", 8, true},
        {"name:*", "Car3", "Player", 8, true},
        {"name:Car3", "Car3", "Player", 8, true},
        {"name:Car", "Car3", "Player", 8, false},
        {"name:ar", "Car3", "Player", 8, false},
        {"name:C*3", "Car3", "Player", 8, false},  // a star inside matches nothing
        {"name:", "Car3", "Player", 8, false},
        {"name:*", "", "Player", 8, false},  // an empty part never scores
        {"name:Bus*", "Car3", "Player", 8, false},
        {"name:Bus*;tag:Player", "Car3", "Player", 8, false},
        {"name:Car*;tag:Player", "Car3", "Player", 8, true},
        {"tag:Player;layer:8", "Car3", "Player", 8, true},
        {"tag:player", "Car3", "Player", 8, false},  // case-sensitive
        {"layer:8", "Car3", "Player", 8, true},
        {"layer:8", "Car3", "Player", 18, false},
        {"layer:*8", "Car3", "Player", 8, true},
        {"layer:*8", "Car3", "Player", 18, true},
        {"layer:1*", "Car3", "Player", 18, true},
        {"colour:red", "Car3", "Player", 8, true},  // no valid rule: every scoped key
        {"", "", "Player", 8, true},
        {"name:Car*;colour:red", "Car3", "Player", 8, true},
        {"name;tag:Player", "Car3", "Player", 8, true},  // a rule without ":" is ignored
        {"name:Car_3", "Car_3", "Player", 8, false},     // the key is cut at "_"
        {"name:Car", "Car_3", "Player", 8, true},
    };
    for (const FilterCase& c : cases) {
        // The listener lives for one round only, while the bus keeps its callback. Without the
        // reset, the next emission could call into a destroyed object.
        EventMgr::ResetForTests();
        Listener a;
        EventMgr::StartListening("TAP", Object(c.name, c.tag, c.layer), a.Cb());
        EventMgr::EmitEvent("TAP", c.filter, 0);
        EXPECT_EQ(a.calls, c.reached ? 1 : 0)
            << "filter \"" << c.filter << "\" on " << c.name << "/" << c.tag << "/" << c.layer;
    }
}

TEST_F(BusTest, FilterRuleMatching) {
    struct Row {
        const char* pattern;
        const char* text;
        bool match;
    };
    // Stars count only at the ends: "Car*" matches a beginning, "*3" an ending, "*ar*" any
    // position, and no star asks for equal text. "*" matches empty text here, yet a filtered
    // emission does not reach an object with an empty name, so that rule lies outside Matches.
    const Row rows[] = {
        {"Car*", "Car3", true}, {"*3", "Car3", true},   {"*ar*", "Car3", true},  {"*", "x", true},
        {"*", "", true},        {"Car", "Car3", false}, {"*Car", "Car3", false}, {"3*", "Car3", false},
        {"**", "abc", true},    {"", "", true},
    };
    for (const Row& r : rows)
        EXPECT_EQ(SFilter::FromPattern(r.pattern).Matches(r.text), r.match) << r.pattern << " ~ " << r.text;
    SFilter f = SFilter::FromPattern("*ar*");
    EXPECT_EQ(f.value, "ar");
    // The flags are not requirements to be met together: "Car3" neither starts nor ends with "ar",
    // yet this pattern matches it.
    EXPECT_TRUE(f.starts && f.ends && f.contains && !f.exact);
}

TEST_F(BusTest, FilteredEmissionSelectsByPrefixAndHonoursEachKeysFlag) {
    Listener tapx, plainScoped, car;
    // The same object is used under TAPX and TAP, so only the event name tells the two keys apart.
    EventMgr::StartListening("TAPX", Object("Car3", "Player", 8), tapx.Cb());
    // No target here, but the "_" in the name makes it look like a scoped key to an emission
    // without rules.
    EventMgr::StartListening("TAP_DOUBLE", plainScoped.Cb());
    engine::GameObject* car3 = Object("Car3", "Player", 8);
    EventMgr::StartListening("TAP", car3, car.Cb());

    EventMgr::EmitEvent("TAP", "name:Car3", 0);
    EXPECT_EQ(tapx.calls, 1) << "plain text prefix: TAP selects the scoped keys of TAPX";
    EXPECT_EQ(car.calls, 1);
    EXPECT_EQ(plainScoped.calls, 0);
    // This also reaches the two scoped keys, bringing tapx and car to 2 calls each.
    EventMgr::EmitEvent("TAP", "", 0);
    EXPECT_EQ(plainScoped.calls, 1) << "with no rule, any key with \"_\" and the prefix is emitted";

    // Pauses the scoped key alone; the plain name TAP keeps its own flag.
    EventMgr::PauseListening(EventMgr::TargetKey("TAP", *car3));
    EventMgr::EmitEvent("TAP", "name:Car3", 0, EventValue("sender"));
    EXPECT_EQ(car.calls, 2) << "paused scoped key skipped";
    // One call from each of the three filtered emissions for TAP; the pause on the key of car3
    // does not affect it.
    EXPECT_EQ(tapx.calls, 3);

    // The sender is stored without a pause test, even for a name nobody listens to.
    EventMgr::EmitEvent("Nobody", "name:*", 0, EventValue("s"));
    EXPECT_EQ(*EventMgr::GetSender("Nobody").As<std::string>(), "s");
    EXPECT_EQ(*EventMgr::GetSender("TAP").As<std::string>(), "sender");
}

TEST_F(BusTest, StopByIdentifierLeavesTheTargetScopedKey) {
    engine::GameObject* car = Object("Car3", "Player", 8);
    Listener a, b;
    // Each of these two calls adds its callback to the plain event and to the scoped one, so four
    // entries exist.
    EventMgr::StartListening("TAP", car, a.Cb(), "hud");
    EventMgr::StartListening("TAP", car, b.Cb());

    EventMgr::StopListening("TAP", "hud");
    // Only b is left under the plain name, so this is its first call.
    EventMgr::EmitEvent("TAP");
    EXPECT_EQ(a.calls, 0);
    EventMgr::EmitEvent("TAP", "name:Car3", 0);
    EXPECT_EQ(a.calls, 1) << "the scoped registration still hears filtered emissions";

    // One call came from the plain emission and one from the filtered one.
    EXPECT_EQ(b.calls, 2);

    // Stopping by callback works the same way: the plain event only.
    EventMgr::StopListening("TAP", b.Cb());
    EventMgr::EmitEvent("TAP");
    EXPECT_EQ(b.calls, 2);
    EventMgr::EmitEvent("TAP", "tag:Player", 0);
    EXPECT_EQ(b.calls, 3);
    // Its second call comes from the filtered emission just above, since its scoped entry is still
    // there.
    EXPECT_EQ(a.calls, 2);

    // Only stopping on the scoped key itself silences it.
    EventMgr::StopListening(EventMgr::TargetKey("TAP", *car), a.Cb());
    EventMgr::EmitEvent("TAP", "name:Car3", 0);
    EXPECT_EQ(a.calls, 2);
    // b keeps its scoped entry, so removing a from that key leaves it reachable.
    EXPECT_EQ(b.calls, 4);
}

// [SECTION] Callbacks that change the bus while it emits

TEST_F(BusTest, CallbacksMayChangeTheBusWhileCalled) {
    std::vector<std::string> journal;
    Listener second{0, &journal, "second"};
    Action first;
    // The lambda names first while it is being assigned, so it captures by reference and reads it
    // only when called. StopListening can then find the registered copy as equal to first.
    first = Action::Keyed(&journal, 1, [&] {
        journal.push_back("first");
        EventMgr::StopListening("E", first);
        EventMgr::StopListening("E", second.Cb());
    });
    EventMgr::StartListening("E", first);
    EventMgr::StartListening("E", second.Cb());
    // The first emission still calls second after its removal; the second emission finds the event
    // empty and adds nothing to the journal.
    EventMgr::EmitEvent("E");
    EventMgr::EmitEvent("E");
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"})) << "a call uses the list it began with";

    int after = 0;
    // StopAll drops the very event being emitted, yet the callback registered after this one must
    // still run once.
    EventMgr::StartListening("S", [&] { EventMgr::StopAll(); });
    EventMgr::StartListening("S", [&] { ++after; });
    EventMgr::EmitEvent("S");
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(EventMgr::IsListening());
}

TEST_F(BusTest, ListeningFromInsideAFilteredWalk) {
    engine::GameObject* bus = Object("Bus1", "Player", 8);
    Listener late;
    int spawns = 0;
    // Registers keys that sort both before and after the one being emitted.
    auto spawn = [&] {
        ++spawns;
        // Aaa sorts before Bus1 and Zzz after it, so a walk over the live table could run into Zzz
        // in the same emission.
        EventMgr::StartListening("TAP", Object("Aaa", "Player", 8), late.Cb());
        EventMgr::StartListening("TAP", Object("Zzz", "Player", 8), late.Cb());
    };
    EventMgr::StartListening("TAP", bus, Action::Keyed(bus, 7, spawn));
    // Both new objects carry the tag Player and would match this filter, so only the moment of
    // their registration keeps them out.
    EventMgr::EmitEvent("TAP", "tag:Player", 0);
    EXPECT_EQ(spawns, 1);
    EXPECT_EQ(late.calls, 0) << "keys added during the walk wait for the next emission";
    // Bus1 does not match this filter, so spawn does not run again and late is called just once,
    // through the key of Zzz.
    EventMgr::EmitEvent("TAP", "name:Zzz", 0);
    EXPECT_EQ(late.calls, 1);
}
