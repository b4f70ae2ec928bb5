/*
 * Checks the saved game record at two levels: GameDataDocument, which turns a GameData into JSON
 * text and back, and LocalManage_61, which keeps that text in PlayerPrefs. Read reports through
 * its result whether the text was a document at all (valid) and which parts were left out
 * (skipped), and the tests compare both along with the record itself. BusyRecord supplies a
 * well-filled record for the round trip, rewrite and storage tests. The storage tests share the
 * PlayerPrefs store, so their fixture empties it around each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/GameDataDocument.h"
#include "app/LocalManage_61.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

// Compared as exact text, so member order and number form both count: floating members print as
// 0.0 and integers as 0. A new GameData member, or a changed start value, has to be entered here
// at the place where the writer puts it.
const char* kNewRecord =
    R"({"SoundEnabled":true,"MusicEnabled":true,"TapEnabled":true,"level":0,"isNextStr":0.0,"hasGuide":0,)"
    R"("money":0,"hasAgree":false,"arrSelectSkinId":[],"jinBi":0.0,"zuanShi":0.0,"diamondMoreFreeCount":0,)"
    R"("giftCount":0,"isFistLevelDiamond":true,"diamondBaoLiuCount":0,"dicSkinCount":{},"dicGameOrderData":{},)"
    R"("tiXianLevel":300.0,"WZIsOpen":true,"isMultiLanguage":false,"hasSendEvent":[],"allZuanShi":0.0,)"
    R"("hasFiveStar":false})";

// Values are picked to strain the writer. 0.1f and 1.0f / 3.0f have no exact binary form, the skin
// name needs quote escaping and holds a non-ASCII character, and "Ruby" has only start values yet
// must survive as an entry.
GameData BusyRecord() {
    GameData d;
    d.level = 41;
    d.isNextStr = 46012.5390625;
    d.jinBi = 0.1f;
    d.zuanShi = 9999.9501953125;
    d.allZuanShi = 1.0f / 3.0f;
    d.arrSelectSkinId = {3, 1};
    d.dicSkinCount["Golden \"Hawk\" ✈"] = {2.5f, 46010.25, 2};
    d.dicSkinCount["Ruby"] = {};
    OrderData red;
    red.hasAdCount = 7;
    red.startTime = 46011.75;
    OrderData green{46000.0, OrderEnum::green, 0, 0.37f, true, 123.456f};
    // Key 5 goes in before key 2 on purpose: a map sorted by key would write them the other way
    // round and fail the order checks.
    d.dicGameOrderData[5] = {red};
    d.dicGameOrderData[2] = {green, red};
    d.hasSendEvent = {"get_0", "get_1000"};
    return d;
}

}  // namespace

TEST(GameDataDocument, NewRecordIsWrittenMemberForMemberInOrder) {
    EXPECT_EQ(GameDataDocument::Write(GameData()), kNewRecord);
}

TEST(GameDataDocument, RoundTripKeepsEveryFieldAndMapOrder) {
    for (const GameData& original : {GameData(), BusyRecord()}) {
        GameData back;
        auto r = GameDataDocument::Read(GameDataDocument::Write(original), back);
        // The comparison below means nothing after a rejected read, so the test stops here and
        // shows the reader's error.
        ASSERT_TRUE(r.valid) << r.error;
        EXPECT_TRUE(r.skipped.empty());
        EXPECT_EQ(back, original);
    }
    std::string text = GameDataDocument::Write(BusyRecord());
    // Finding "5" directly followed by "2" proves that insertion order is written. It also pins
    // the member order inside an order and the unset state as 0.
    EXPECT_NE(text.find(R"("dicGameOrderData":{"5":[{"startTime":46011.75,"state":0,"hasAdCount":7,)"
                        R"("queueRat":0.0,"isLevel":false,"hasTime":0.0}],"2":)"),
              std::string::npos)
        << text;
    // Widened to double first, 0.1f would print as 0.10000000149011612.
    EXPECT_NE(text.find(R"("jinBi":0.1,)"), std::string::npos) << "floats print their own shortest form";
    EXPECT_NE(text.find(R"("allZuanShi":0.33333334,)"), std::string::npos);
}

TEST(GameDataDocument, ReadingIsLenientAboutMissingAndExtraMembers) {
    GameData d;
    auto r = GameDataDocument::Read(R"({"level":3,"hasFiveStar":true,"fromTheFuture":[1,2]})", d);
    ASSERT_TRUE(r.valid);
    EXPECT_EQ(d.level, 3);
    EXPECT_TRUE(d.hasFiveStar);
    EXPECT_TRUE(d.isFistLevelDiamond) << "missing members keep their start values";

    // The record from the first read is reused: level held 3 and must come back as 0, so a member
    // of the wrong type falls to its start value, not to what was there before. The integer 5 is
    // accepted for a floating member. The two skipped parts are the text level and the order key
    // "x".
    r = GameDataDocument::Read(R"({"level":"three","jinBi":5,"dicGameOrderData":{"x":[]}})", d);
    ASSERT_TRUE(r.valid);
    EXPECT_EQ(d.level, 0);
    EXPECT_EQ(d.jinBi, 5.0f);
    EXPECT_EQ(r.skipped.size(), 2u);
}

TEST(GameDataDocument, NonDocumentsAreRejected) {
    for (const char* text : {"", "{", "[1,2]", "null", "\"LocalData\"", "{\"level\":1"}) {
        GameData d;
        // A value other than the start value, so the check below can tell a record that was reset
        // from one that was merely left alone.
        d.level = 9;
        auto r = GameDataDocument::Read(text, d);
        EXPECT_FALSE(r.valid) << text;
        EXPECT_EQ(d, GameData()) << text;
    }
}

// The reader walks the text itself; it must take a document exactly as the
// JSON library did, since records saved by every earlier version are read with it.
TEST(GameDataDocument, ReadsTextTheWayTheJsonLibraryDid) {
    using namespace std::string_literals;
    // The text is a std::string rather than a C string so that a case can carry bytes after an
    // embedded NUL. A null check goes with the rejected texts, where the record is compared with a
    // new one instead.
    struct Case {
        std::string text;
        bool valid;
        std::vector<std::string> skipped;
        std::function<bool(const GameData&)> check;
    };
    auto level = [](int v) { return [v](const GameData& d) { return d.level == v; }; };
    const std::vector<Case> cases = {
        // A name written twice counts with its last value, faults and all.
        {R"({"level":1,"level":2})", true, {}, level(2)},
        {R"({"level":"x","level":3})", true, {}, level(3)},
        {R"({"level":3,"level":"x"})", true, {"level: expected a 32-bit integer"}, level(0)},
        {R"({"level":3,"level":null})", true, {}, level(0)},
        {R"({"dicSkinCount":{"a":{"count":1},"b":{},"a":{"count":"x","count":2}}})",
         true,
         {},
         [](const GameData& d) {
             // The repeated "a" replaces the earlier value but keeps its first place, ahead of
             // "b". Inside it, the bad count "x" is overruled by the later 2, so no fault is
             // reported.
             return d.dicSkinCount.size() == 2 && d.dicSkinCount.begin()->first == "a" &&
                    d.dicSkinCount.get("a")->count == 2.0f;
         }},
        {R"({"dicGameOrderData":{" 7":[{"state":3,"state":1}],"+8":[]}})",
         true,
         {},
         [](const GameData& d) {
             // Keys are read as numbers with leading space and plus sign allowed: " 7" is found as
             // 7 and "+8" as 8. The second state, 1, wins and is yellow.
             auto* seven = d.dicGameOrderData.get(7);
             return seven && seven->size() == 1 && (*seven)[0].state == OrderEnum::yellow &&
                    d.dicGameOrderData.contains(8);
         }},
        // Text forms: byte order mark, escaped names, surrogate pairs, a NUL ending the input.
        {"\xEF\xBB\xBF{\"level\":4}", true, {}, level(4)},
        {"{\"level\":4}\0trailing"s, true, {}, level(4)},
        {R"({"le\u0076el":5,"hasSendEvent":["\ud83d\ude97 \u00e9\/\"\\"]})",
         true,
         {},
         [](const GameData& d) {
             return d.level == 5 && d.hasSendEvent == std::vector<std::string>{"\U0001F697 \u00e9/\"\\"};
         }},
        // Numbers: out of a double's range is no JSON; too small reads as 0;
        // whole doubles count as integers; nothing wraps into an int.
        {R"({"zuanShi":1e400})", false, {}, nullptr},
        {R"({"zuanShi":-1e-400,"isNextStr":5e-324})",
         true,
         {},
         [](const GameData& d) { return d.zuanShi == 0 && std::signbit(d.zuanShi) && d.isNextStr > 0; }},
        {R"({"level":18446744073709551615,"money":5.0,"giftCount":5.5,"hasGuide":-0.0})",
         true,
         {"level: expected a 32-bit integer", "giftCount: expected a 32-bit integer"},
         [](const GameData& d) { return d.level == 0 && d.money == 5 && d.giftCount == 0; }},
        {R"({"jinBi":1e39})", true, {}, [](const GameData& d) { return std::isinf(d.jinBi); }},
        // A wrong shape inside a list or map costs only that element or entry.
        {R"({"arrSelectSkinId":[1,null,2],"hasSendEvent":[1,"get_0"]})",
         true,
         {"arrSelectSkinId[1]: expected a 32-bit integer", "hasSendEvent[0]: expected a text"},
         [](const GameData& d) {
             // Good elements close up, so 2 moves from index 1 + 1 to index 1, while the skipped
             // message gives the position in the text.
             return d.arrSelectSkinId == std::vector<int>{1, 2} &&
                    d.hasSendEvent == std::vector<std::string>{"get_0"};
         }},
        {R"({"dicGameOrderData":{"1":[{"state":4},{"state":2}]},"dicSkinCount":{"a":null,"b":{"count":3}}})",
         true,
         {R"(dicSkinCount["a"]: not a skin record)",
          R"(dicGameOrderData["1"][0]: state: 4 is not an order state)"},
         [](const GameData& d) {
             // State 4 is dropped and the order after it becomes element 0. The skin fault is
             // expected first although the orders come first in the text: faults are listed in the
             // record's member order, not in the order of the input.
             auto* one = d.dicGameOrderData.get(1);
             return one && one->size() == 1 && (*one)[0].state == OrderEnum::green &&
                    d.dicSkinCount.size() == 1 && d.dicSkinCount.get("b")->count == 3.0f;
         }},
        {R"({"dicGameOrderData":{"1":{},"x":[],"2":[]}})",
         true,
         {R"(dicGameOrderData["1"]: not an array of orders)",
          R"(dicGameOrderData["x"]: the key is not a 32-bit integer)"},
         [](const GameData& d) { return d.dicGameOrderData.size() == 1 && d.dicGameOrderData.contains(2); }},
        // Not JSON anywhere refuses the whole text, read members and all.
        {R"({"level":01})", false, {}, nullptr},
        {R"({"level":1,"x":[1,]})", false, {}, nullptr},
        {R"({"level":1},)", false, {}, nullptr},
        {"{\"a\":\"\x01\"}", false, {}, nullptr},
        {"{\"a\":\"\xC0\x80\"}", false, {}, nullptr},
        {R"({"a":"\udc00"})", false, {}, nullptr},
        {R"({"level":tru})", false, {}, nullptr},
    };
    for (const auto& c : cases) {
        GameData d;
        auto r = GameDataDocument::Read(c.text, d);
        EXPECT_EQ(r.valid, c.valid) << c.text;
        EXPECT_EQ(r.skipped, c.skipped) << c.text;
        // A rejected text must leave nothing behind, even when good members such as "level":1 came
        // before the error.
        if (!c.valid) {
            EXPECT_EQ(d, GameData()) << c.text;
        }
        // Calling an empty std::function throws, so cases without a check are passed over.
        if (c.check) {
            EXPECT_TRUE(c.check(d)) << c.text;
        }
    }

    // Nesting has no depth limit and costs no stack.
    std::string deep = "{\"x\":" + std::string(200000, '[') + std::string(200000, ']') + ",\"level\":7}";
    GameData d;
    EXPECT_TRUE(GameDataDocument::Read(deep, d).valid);
    // level stands after the nested arrays, so 7 shows that the reader found the matching end and
    // carried on from there.
    EXPECT_EQ(d.level, 7);
}

// A record written by a later version, or damaged in one place, keeps every
// entry that reads: only the bad element, skin or order is left out.
TEST(GameDataDocument, OneBadEntryCostsOnlyThatEntry) {
    GameData full;
    // Each skin's numbers come from its index, which makes its text unique and easy to find: skin7
    // has count 7.5 and skin3 has count 3.5, startTime 46003.0 and hasAdCount 0. The halves and
    // quarters used here are exact in binary, so they print without rounding.
    for (int s = 0; s < 15; ++s)
        full.dicSkinCount["skin" + std::to_string(s)] = {s + 0.5f, 46000.0 + s, s % 3};
    for (int g = 1; g <= 3; ++g)
        for (int o = 0; o < 4; ++o)
            full.dicGameOrderData[g * 10].push_back(
                {46000.5 + o, static_cast<OrderEnum>(o), o, 0.25f, false, 1.5f});
    full.arrSelectSkinId = {10, 20, 30};
    const std::string text = GameDataDocument::Write(full);
    // Replaces only the first match. The fragment with state 2 occurs under keys 10, 20 and 30, so
    // the edit lands in key 10, which is what the expected message names. If the writer's format
    // changes, the missing fragment is reported and the text returned unedited, since replace at
    // npos would throw.
    auto edited = [&](const std::string& from, const std::string& to) {
        std::string t = text;
        size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    struct Case {
        std::string text;
        std::string skipped;
        std::function<void(GameData&)> loss;  // what the reader is expected to leave out
    };
    const std::vector<Case> cases = {
        {edited(R"("state":2,"hasAdCount":2)", R"("state":7,"hasAdCount":2)"),
         R"(dicGameOrderData["10"][2]: state: 7 is not an order state)",
         [](GameData& d) { d.dicGameOrderData.get(10)->erase(d.dicGameOrderData.get(10)->begin() + 2); }},
        {edited(R"("skin7":{"count":7.5,)", R"("skin7":{"count":"7.5",)"),
         R"(dicSkinCount["skin7"]: count: expected a number)",
         [](GameData& d) { d.dicSkinCount.erase("skin7"); }},
        {edited(R"("skin3":{"count":3.5,"startTime":46003.0,"hasAdCount":0})", R"("skin3":[3.5])"),
         R"(dicSkinCount["skin3"]: not a skin record)", [](GameData& d) { d.dicSkinCount.erase("skin3"); }},
        {edited(R"("20":[)", R"("20":{"later":true},"20x":[)"),
         R"(dicGameOrderData["20"]: not an array of orders)",
         [](GameData& d) { d.dicGameOrderData.erase(20); }},
        {edited("[10,20,30]", R"([10,"20",30])"), "arrSelectSkinId[1]: expected a 32-bit integer",
         [](GameData& d) {
             d.arrSelectSkinId = {10, 30};
         }},
    };
    for (const auto& c : cases) {
        GameData d;
        auto r = GameDataDocument::Read(c.text, d);
        ASSERT_TRUE(r.valid) << c.text;
        // The expectation is the full record minus the stated loss, so damage spreading to a
        // neighbouring entry shows up as a difference.
        GameData expected = full;
        c.loss(expected);
        // The "20x" entry of the fourth case is a bad key, reported after the bad list.
        if (c.text.find("20x") != std::string::npos) {
            // That edit moves the original orders of 20 under the name "20x", so both the new
            // object and the renamed list are refused. The count is asserted before index 1 is
            // used.
            ASSERT_EQ(r.skipped.size(), 2u);
            EXPECT_EQ(r.skipped[1], R"(dicGameOrderData["20x"]: the key is not a 32-bit integer)");
            // Removes the extra fault so that the common comparison below sees one message, as in
            // the other cases.
            r.skipped.pop_back();
        }
        EXPECT_EQ(r.skipped, std::vector<std::string>{c.skipped}) << c.text;
        EXPECT_EQ(d, expected) << c.skipped;
    }
}

// Unchanged parts of the record are written from the text of the save before;
// a change must still show, down to the sign of a zero.
TEST(GameDataDocument, WritingAgainAfterAChangeShowsTheChange) {
    GameData d = BusyRecord();
    const std::string first = GameDataDocument::Write(d);
    EXPECT_EQ(GameDataDocument::Write(d), first);
    // Edits a copy, then checks that its text reads back and is written again identically. Writing
    // d once more afterwards shows that text kept for the edited copy does not leak into the
    // original.
    auto changed = [&](auto edit) {
        GameData e = d;
        edit(e);
        std::string text = GameDataDocument::Write(e);
        GameData back;
        EXPECT_TRUE(GameDataDocument::Read(text, back).valid);
        EXPECT_EQ(GameDataDocument::Write(back), text);
        EXPECT_EQ(GameDataDocument::Write(d), first);
        return text;
    };
    EXPECT_NE(changed([](GameData& e) { e.dicGameOrderData.get(2)->at(1).hasTime = 1.5f; }), first);
    // -0.0f == 0.0f is true, so a change test using == would reuse the old text and lose the sign.
    EXPECT_NE(changed([](GameData& e) { e.dicGameOrderData.get(5)->at(0).queueRat = -0.0f; }), first);
    // Indexing alone creates key 9 with an empty list, and that entry must be written too.
    EXPECT_NE(changed([](GameData& e) { e.dicGameOrderData[9]; }), first);
    EXPECT_NE(changed([](GameData& e) { e.dicSkinCount.get("Ruby")->count = -0.0f; }), first);
    EXPECT_NE(changed([](GameData& e) { e.dicSkinCount.erase("Ruby"); }), first);
    // Erasing and adding key 5 again leaves the contents equal but moves it behind 2, so only the
    // order differs. The list is copied out first because erasing destroys the one that get points
    // to.
    std::string swapped = changed([](GameData& e) {
        auto five = *e.dicGameOrderData.get(5);
        e.dicGameOrderData.erase(5);
        e.dicGameOrderData[5] = five;
    });
    EXPECT_LT(swapped.find("\"2\":["), swapped.find("\"5\":[")) << "map order is written as it stands";
}

class LocalManageTest : public ::testing::Test {
protected:
    // Clearing beforehand drops whatever an earlier test left, and clearing afterwards keeps this
    // test's text from reaching the next.
    void SetUp() override { engine::PlayerPrefs::DeleteAll(); }
    void TearDown() override { engine::PlayerPrefs::DeleteAll(); }
};

TEST_F(LocalManageTest, SaveThenLoadGivesTheSameRecord) {
    {
        // The first store is gone before the second is made, so the record can only come back
        // through the saved text.
        LocalManage_61 store;
        EXPECT_EQ(*store.gameData, GameData());
        *store.gameData = BusyRecord();
        store.SaveData();
    }
    LocalManage_61 again;
    EXPECT_EQ(*again.gameData, BusyRecord());
}

TEST_F(LocalManageTest, UnreadableTextIsKeptAsideAndANewRecordStarts) {
    // The capture has to exist before the store, whose construction loads the record and logs.
    engine::LogCapture log;
    // The text stops after a comma and is no document, so level 12 is discarded with it rather
    // than half used.
    engine::PlayerPrefs::SetString("LocalData", "{\"level\":12,");
    LocalManage_61 store;
    EXPECT_EQ(*store.gameData, GameData());
    EXPECT_EQ(engine::PlayerPrefs::GetString(LocalManage_61::kBackupKey), "{\"level\":12,");
    EXPECT_TRUE(log.Contains("LocalData could not be read"));
}

TEST_F(LocalManageTest, ABadEntryIsLoggedAndTheWholeTextKeptAside) {
    engine::LogCapture log;
    const std::string text =
        R"({"level":12,"dicGameOrderData":{"5":[{"state":7},{"state":1}],"6":[{"state":2}]}})";
    engine::PlayerPrefs::SetString("LocalData", text);
    LocalManage_61 store;
    EXPECT_EQ(store.gameData->level, 12);
    // Order list 5 keeps its entry with one order left, so two keys remain. Asserting the size
    // stops the test before the pointer from get is used on a wrong map.
    ASSERT_EQ(store.gameData->dicGameOrderData.size(), 2u);
    EXPECT_EQ(store.gameData->dicGameOrderData.get(5)->size(), 1u);
    // The load succeeded, yet the original text is kept because saving the record would lose the
    // order with state 7.
    EXPECT_EQ(engine::PlayerPrefs::GetString(LocalManage_61::kBackupKey), text);
    EXPECT_TRUE(log.Contains(R"(dicGameOrderData["5"][0]: state: 7 is not an order state)"));
}
