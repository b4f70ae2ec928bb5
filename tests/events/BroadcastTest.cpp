/*
 * Exercises the Broadcast table, which maps an event name to a chain of listeners that share one
 * kind, meaning one ordered list of argument types. The tests add listeners under a name, send to
 * it and remove them again. A call of the wrong kind raises BroadcastException, and Failure turns
 * that into a string so the whole message can be compared. The table is static and outlives a
 * test, so the fixture resets it on both sides.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "events/Broadcast.h"

using engine::Callback;

namespace {

class BroadcastTest : public ::testing::Test {
protected:
    // Several tests use the name "E" with different kinds, so a leftover entry would make a later
    // AddListener throw.
    void SetUp() override { Broadcast::ResetForTests(); }
    void TearDown() override { Broadcast::ResetForTests(); }
};

// Gives Bind an object and a method, so that an equal callback can be built again from the same
// pair.
struct Hud {
    int calls = 0;
    int last = 0;
    void OnScore(int v) {
        ++calls;
        last = v;
    }
};

// The message a failed call raised, or "" when it did not fail.
std::string Failure(const std::function<void()>& call) {
    // Only BroadcastException is turned into text; any other exception leaves the helper and fails
    // the test.
    try {
        call();
    } catch (const BroadcastException& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST_F(BroadcastTest, KindMismatchOnAddLeavesTheTableAlone) {
    int calls = 0;
    Callback<> plain([&] { ++calls; });
    Broadcast::AddListener("E", plain);
    // The message names the kind already held first, then the kind that was refused.
    EXPECT_EQ(
        Failure([] { Broadcast::AddListener("E", Callback<int>([](int) {})); }),
        "尝试为事件E添加不同类型的委托，当前事件对应的的委托是CallBack，要添加的委托类型是CallBack<int>");
    // A send without arguments still fits and counts once, so the refused add neither replaced nor
    // joined the chain.
    Broadcast::SendEnevt("E");
    EXPECT_EQ(calls, 1);

    // Order is part of the kind: int, float and float, int do not mix.
    Broadcast::AddListener("F", Callback<int, float>([](int, float) {}));
    EXPECT_EQ(Failure([] { Broadcast::AddListener("F", Callback<float, int>([](float, int) {})); }),
              "尝试为事件F添加不同类型的委托，当前事件对应的的委托是CallBack<int, float>，要添加的委托类型是"
              "CallBack<float, int>");
}

TEST_F(BroadcastTest, SameCallableTwiceRemovedOnce) {
    Hud hud;
    // Duplicates are kept, so one send of 5 raises calls to 2.
    Broadcast::AddListener("score", Callback<int>::Bind(&hud, &Hud::OnScore));
    Broadcast::AddListener("score", Callback<int>::Bind(&hud, &Hud::OnScore));
    Broadcast::SendEnevt("score", 5);
    EXPECT_EQ(hud.calls, 2);
    EXPECT_EQ(hud.last, 5);

    Broadcast::RemoveListener("score", Callback<int>::Bind(&hud, &Hud::OnScore));  // built anew
    Broadcast::SendEnevt("score", 6);
    EXPECT_EQ(hud.calls, 3);
    // The kind is right but no listener is equal, which is not an error; the next send still
    // raises calls from 3 to 4.
    Broadcast::RemoveListener("score", Callback<int>([](int) {}));  // not there: nothing
    Broadcast::SendEnevt("score", 7);
    EXPECT_EQ(hud.calls, 4);
}

TEST_F(BroadcastTest, RemovingTheLastListenerRemovesTheName) {
    std::string order;
    Callback<> a([&] { order += "a"; });
    Callback<> b([&] { order += "b"; });
    Broadcast::AddListener("E", a);
    Broadcast::AddListener("E", b);
    Broadcast::AddListener("E", a);
    // The chain a, b, a becomes a, b. Taking the first occurrence instead would give "ba".
    Broadcast::RemoveListener("E", a);  // the last occurrence goes
    Broadcast::SendEnevt("E");
    EXPECT_EQ(order, "ab");

    Broadcast::RemoveListener("E", a);
    Broadcast::RemoveListener("E", b);
    EXPECT_FALSE(Broadcast::HasEvent("E"));
    // Once the name is gone, removing throws while sending stays silent.
    EXPECT_EQ(Failure([&] { Broadcast::RemoveListener("E", a); }), "移除监听错误:没有事件码E");
    EXPECT_EQ(Failure([] { Broadcast::SendEnevt("E"); }), "") << "an unknown name sends nothing";
    EXPECT_EQ(order, "ab");
}

TEST_F(BroadcastTest, WrongRemoveAndSendKinds) {
    int calls = 0;
    Callback<int, float> listener([&](int, float) { ++calls; });
    Broadcast::AddListener("E", listener);

    EXPECT_EQ(
        Failure([] { Broadcast::RemoveListener("E", Callback<std::string>([](std::string) {})); }),
        "移除监听错误:尝试为事件E移除不同类型的委托，当前委托类型为CallBack<int, float>,要移除的委托的类型为"
        "CallBack<string>");

    // Unlike the add and remove messages, this one does not spell out the kinds, so one text
    // serves every wrong send.
    const std::string sendError = "广播事件错误:事件E对应的委托具有不同类型";
    // The kind of a send is deduced from its arguments, so their number, order and exact types
    // must all match int, float.
    const std::function<void()> wrongSends[] = {
        [] { Broadcast::SendEnevt("E"); },
        [] { Broadcast::SendEnevt("E", 1); },
        [] { Broadcast::SendEnevt("E", 1.0f, 2); },
        [] { Broadcast::SendEnevt("E", 1, 2.0); },  // a double is not a float
        [] { Broadcast::SendEnevt("E", 1, 2.0f, 3); },
    };
    for (const auto& send : wrongSends) EXPECT_EQ(Failure(send), sendError);
    EXPECT_EQ(calls, 0);

    Broadcast::SendEnevt("E", 1, 2.0f);
    EXPECT_EQ(calls, 1) << "failed calls left the listener in place";
}

TEST_F(BroadcastTest, FiveArgumentsAndTextArguments) {
    std::string seen;
    Callback<int, float, bool, std::string, double> five(
        [&](int i, float f, bool b, std::string s, double d) {
            seen = std::to_string(i) + "/" + std::to_string(f) + "/" + (b ? "T" : "F") + "/" + s + "/" +
                   std::to_string(d);
        });
    Broadcast::AddListener("five", five);
    Broadcast::SendEnevt("five", 1, 2.0f, true, "text", 3.0);  // a C string is sent as text
    // std::to_string prints a float or double with six decimals, hence 2.000000 and 3.000000.
    EXPECT_EQ(seen, "1/2.000000/T/text/3.000000");
    EXPECT_EQ(
        Failure([] { Broadcast::AddListener("five", Callback<int>([](int) {})); }),
        "尝试为事件five添加不同类型的委托，当前事件对应的的委托是CallBack<int, float, bool, string, double>，"
        "要添加的委托类型是CallBack<int>");

    long long got = 0;
    Broadcast::AddListener("big", Callback<long long>([&](long long v) { got = v; }));
    // Deduced from the literal 5, the kind would be int and would not match the long long
    // listener.
    Broadcast::SendEnevt<long long>("big", 5);  // kind named explicitly
    EXPECT_EQ(got, 5);
}

TEST_F(BroadcastTest, EntryWithoutListener) {
    // The name is created but holds no kind yet, so removing and sending both throw, whereas
    // sending to an unknown name does nothing.
    Broadcast::AddListener("E", Callback<int>());  // an empty callable adds nothing
    EXPECT_TRUE(Broadcast::HasEvent("E"));
    EXPECT_EQ(Failure([] { Broadcast::RemoveListener("E", Callback<int>()); }),
              "移除监听错误:事件E没有对应的委托");
    EXPECT_EQ(Failure([] { Broadcast::SendEnevt("E", 1); }), "广播事件错误:事件E对应的委托具有不同类型");

    int calls = 0;
    Broadcast::AddListener("E", Callback<>([&] { ++calls; }));  // any kind may take it
    Broadcast::SendEnevt("E");
    EXPECT_EQ(calls, 1);
}

TEST_F(BroadcastTest, ListenersMayChangeTheTableWhileCalled) {
    int later = 0;
    Callback<int> self;
    // The lambda captures self by reference and reads it only when called, by which time the
    // assignment is complete.
    self = Callback<int>::Keyed(&later, 1, [&](int) { Broadcast::RemoveListener("E", self); });
    Callback<int> other([&](int) { ++later; });
    Broadcast::AddListener("E", self);
    Broadcast::AddListener("E", other);
    Broadcast::SendEnevt("E", 1);
    EXPECT_EQ(later, 1);

    // The last listener removing itself takes the name away mid-call.
    Broadcast::RemoveListener("E", other);
    Callback<int> last;
    last = Callback<int>::Keyed(&later, 2, [&](int) { Broadcast::RemoveListener("E", last); });
    Broadcast::AddListener("E", last);
    Broadcast::SendEnevt("E", 1);
    // This also shows that the earlier listener had removed itself, since a leftover would have
    // kept the name alive.
    EXPECT_FALSE(Broadcast::HasEvent("E"));
}
