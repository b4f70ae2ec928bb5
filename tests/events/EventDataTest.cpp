/*
 * Checks what EventMgr stores under a name: a single value, a plain or an indexed group, and the
 * sender of an emission. Values go in through the setters or an emission and come back through
 * typed getters, which do not convert: asking for another type gives that getter's default. A
 * single value and a group may share a name, but the two kinds of group may not. The clearing
 * calls differ in which of these stores they empty.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "EventTestSupport.h"
#include "engine/core/Log.h"

TEST_F(BusTest, TypedGettersFollowTheStoredType) {
    engine::GameObject* car = Object("Car3", "Player", 8);
    // One stored value and what each getter must return for it. The text is optional because a
    // value of another type reads as "" while an empty value reads as nothing.
    struct Row {
        const char* label;
        EventValue value;
        int32_t i;
        float f;
        bool b;
        std::optional<std::string> s;
        bool object;
    };
    // The last two rows show that nothing is narrowed: a double 2.5 is not read by GetFloat, nor a
    // 64-bit 7 by GetInt.
    const Row rows[] = {
        {"int", 7, 7, 0, false, "", false},
        {"float", 2.5f, 0, 2.5f, false, "", false},
        {"bool", true, 0, 0, true, "", false},
        {"text", std::string("hi"), 0, 0, false, "hi", false},
        {"C string", "lit", 0, 0, false, "lit", false},
        {"object", car, 0, 0, false, "", true},
        {"empty", nullptr, 0, 0, false, std::nullopt, false},
        {"double", 2.5, 0, 0, false, "", false},
        {"int64", int64_t{7}, 0, 0, false, "", false},
    };
    for (const Row& r : rows) {
        // Every row uses the same name, so each set must also replace the value and type of the
        // row before.
        EventMgr::SetData("N", r.value);
        EXPECT_EQ(EventMgr::GetInt("N"), r.i) << r.label;
        EXPECT_EQ(EventMgr::GetFloat("N"), r.f) << r.label;
        EXPECT_EQ(EventMgr::GetBool("N"), r.b) << r.label;
        EXPECT_EQ(EventMgr::GetString("N"), r.s) << r.label;
        EXPECT_EQ(EventMgr::GetGameObject("N").Get() == car, r.object) << r.label;
        EXPECT_EQ(EventMgr::GetData("N").IsEmpty(), r.value.IsEmpty()) << r.label;
    }

    EXPECT_EQ(EventMgr::GetString("Missing"), std::string()) << "missing name: empty text, not nothing";
    EXPECT_EQ(EventMgr::GetInt("Missing"), 0);
    EXPECT_FALSE(EventMgr::GetGameObject("Missing"));
    EXPECT_TRUE(EventMgr::GetData("Missing").IsEmpty());

    // Anything else is kept whole.
    struct Pose {
        int x = 0;
    };
    EventMgr::SetData("P", Pose{4});
    // As gives a pointer, so the test has to stop here on null, before the next line reads through
    // it.
    ASSERT_NE(EventMgr::GetData("P").As<Pose>(), nullptr);
    EXPECT_EQ(EventMgr::GetData("P").As<Pose>()->x, 4);

    // A stored object that has been destroyed reads as none.
    EventMgr::SetData("O", car);
    engine::Object::Destroy(car);
    e.Tick(0.016f);
    EXPECT_FALSE(EventMgr::GetGameObject("O"));
}

TEST_F(BusTest, PlainAndIndexedGroupsExcludeEachOther) {
    const std::string warning = " Event name is already in use with DataGroup.";
    engine::LogCapture log;
    EventMgr::SetDataGroup("G", {1, "two"});
    EventMgr::SetIndexedDataGroup("G", {DataGroup{5, "a"}});
    EXPECT_TRUE(log.Has("G" + warning));
    // The refused call stored nothing, and the plain group under G is still intact further down.
    EXPECT_FALSE(EventMgr::GetIndexedDataGroup("G").data.has_value());

    EventMgr::SetIndexedDataGroup("H", {DataGroup{5, "a"}});
    EventMgr::SetDataGroup("H", {1});
    EXPECT_TRUE(log.Has("H" + warning));
    EXPECT_FALSE(EventMgr::GetDataGroup("H").has_value());

    auto groups = EventMgr::GetDataGroup("G");
    ASSERT_TRUE(groups.has_value());
    ASSERT_EQ(groups->size(), 2u);
    EXPECT_EQ((*groups)[0].ToInt(), 1);
    EXPECT_EQ((*groups)[1].ToString(), "two");
    EXPECT_FALSE((*groups)[0].id.has_value());

    // An empty group still counts as stored: the result has a value, and its size is 0.
    EventMgr::SetDataGroup("G", {});  // replacing its own kind is fine
    ASSERT_TRUE(EventMgr::GetDataGroup("G").has_value());
    EXPECT_TRUE(EventMgr::GetDataGroup("G")->empty());
    // Two refusals, two entries: replacing G with an empty group logged nothing.
    EXPECT_EQ(log.Entries().size(), 2u);

    DataGroup none;
    EXPECT_EQ(none.ToInt(), 0);
    EXPECT_EQ(none.ToFloat(), 0);
    EXPECT_FALSE(none.ToBool());
    EXPECT_EQ(none.ToString(), std::nullopt);
    EXPECT_FALSE(none.ToGameObject());
}

TEST_F(BusTest, IndexedGroupLookups) {
    // The identifier "a" occurs twice, one entry has no identifier at all, and one has the empty
    // text as its identifier.
    EventMgr::SetIndexedDataGroup("I", {DataGroup{1, "a"}, DataGroup{2.5f, "b"}, DataGroup{3, "a"},
                                        DataGroup{"text", std::nullopt}, DataGroup{true, ""}});
    IndexedDataGroup view = EventMgr::GetIndexedDataGroup("I");
    EXPECT_FALSE(view.IsEmpty());
    EXPECT_EQ(view.ToInt("a"), 1) << "first match in array order";
    EXPECT_EQ(view.ToFloat("b"), 2.5f);
    // The entry is found but holds 2.5f, which gives the default 0 and not a truncated 2.
    EXPECT_EQ(view.ToInt("b"), 0);
    EXPECT_EQ(view.ToString("a"), "") << "found, of another type";
    EXPECT_EQ(view.ToString("zzz"), std::nullopt) << "not found";
    // An empty identifier is a real one: it finds the entry holding true, not the "text" entry
    // that has none.
    EXPECT_TRUE(view.ToBool(""));
    EXPECT_FALSE(view.ToGameObject("a"));

    // A name without an indexed group: an empty view whose lookups give the defaults.
    IndexedDataGroup empty = EventMgr::GetIndexedDataGroup("Nothing");
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.ToInt("a"), 0);
    EXPECT_EQ(empty.ToString("a"), std::nullopt);
}

TEST_F(BusTest, ClearingStoredValues) {
    // The four flags say which stores must still hold something after op has run.
    struct Row {
        const char* label;
        void (*op)();
        bool value, plain, indexed, sender;
    };
    // ClearData takes values and senders but keeps groups. Dispose takes the value and group of
    // one name but keeps its sender. DisposeAll takes all four.
    const Row rows[] = {
        {"ClearData", [] { EventMgr::ClearData(); }, false, true, true, false},
        {"Dispose", [] { EventMgr::Dispose("N"), EventMgr::Dispose("I"); }, false, false, false, true},
        {"DisposeAll", [] { EventMgr::DisposeAll(); }, false, false, false, false},
    };
    for (const Row& r : rows) {
        // Each row needs full stores to start from, whatever the previous op removed.
        EventMgr::ResetForTests();
        // The listener must come first, because an emission stores no sender for a name that has
        // no event.
        EventMgr::StartListening("N", [] {});
        EventMgr::EmitEventData("N", 1);
        EventMgr::EmitEvent("N", EventValue("s"));
        EventMgr::SetDataGroup("N", {2});
        EventMgr::SetIndexedDataGroup("I", {DataGroup{3, "x"}});
        r.op();
        EXPECT_EQ(EventMgr::GetData("N").HasValue(), r.value) << r.label;
        EXPECT_EQ(EventMgr::GetDataGroup("N").has_value(), r.plain) << r.label;
        EXPECT_EQ(EventMgr::GetIndexedDataGroup("I").data.has_value(), r.indexed) << r.label;
        EXPECT_EQ(EventMgr::GetSender("N").HasValue(), r.sender) << r.label;
        EXPECT_TRUE(EventMgr::EventExists("N")) << r.label << " leaves the events alone";
    }
}
