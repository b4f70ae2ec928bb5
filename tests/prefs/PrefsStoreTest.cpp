/*
 * Exercises the preferences store against real files: exact round trips, repeated saves, damaged
 * or refused files, links, failed writes and leftovers. The usual path is to open a store in a
 * temporary folder, set values, save, and read the file through a second store, so that what is
 * compared has been on disk. A LogCapture placed before the call under study collects what the
 * store reports. The folder's Others list shows backups and temporaries lying beside the main
 * file.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <climits>
#include <cmath>
#include <csignal>
#include <cstring>
#include <limits>
#include <map>

#include "PrefsTestDir.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;
using Value = PrefsStore::Value;

namespace {

// Types are compared first, so an int 0 and a float 0 differ. Floats go by their bytes, because ==
// would accept -0.0 for 0.0 and reject a NaN that came back intact.
bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (auto* fa = std::get_if<float>(&a)) {
        float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

// Tells one file from another under the same name: a new file renamed into place has its own
// inode, even if its bytes are the same.
ino_t Inode(const std::filesystem::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_ino;
}

}  // namespace

TEST(PrefsStore, EveryValueAndKeyComesBackExactly) {
    PrefsTestDir tmp;
    // Picked at the edges of each type. 16777217 does not fit a float and is already 16777216
    // here, and that rounded value is what must return.
    const std::vector<std::pair<std::string, Value>> cases = {
        {"int zero", 0},
        {"int min", INT_MIN},
        {"int max", INT_MAX},
        {"tenth", 0.1f},
        {"negative zero", -0.0f},
        {"denormal", std::numeric_limits<float>::denorm_min()},
        {"float max", std::numeric_limits<float>::max()},
        {"odd float", 16777217.0f},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"inf", std::numeric_limits<float>::infinity()},
        {"-inf", -std::numeric_limits<float>::infinity()},
        {"empty string", std::string()},
        {"quotes", std::string("say \"hi\" \\ back\\slash")},
        {"unicode", std::string("Größe 車 مرحبا 🚗")},
        {"controls", std::string("line\nbreak\ttab\x01\x7f")},
        {"", std::string("empty key")},
        {"ключ \"quoted\" {braces}", 7},
        {"LocalData", std::string(R"({"level":3,"zuanShi":12.5,"orders":[]})")},
    };
    PrefsStore store;
    store.Open(tmp / "prefs.json");
    for (auto& [k, v] : cases)
        std::visit(
            [&](auto x) {
                // Only the branch for the held type is compiled, which it has to be: SetInt would
                // not accept the string case.
                if constexpr (std::is_same_v<decltype(x), int>)
                    store.SetInt(k, x);
                else if constexpr (std::is_same_v<decltype(x), float>)
                    store.SetFloat(k, x);
                else
                    store.SetString(k, x);
            },
            v);
    EXPECT_TRUE(store.Dirty());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.Dirty());

    // A clean store does not rewrite the file.
    ino_t before = Inode(tmp / "prefs.json");
    EXPECT_TRUE(store.Save());
    // Comparing contents would not do, as a rewrite would give the same bytes.
    EXPECT_EQ(Inode(tmp / "prefs.json"), before);

    LogCapture log;
    PrefsStore reread;
    reread.Open(tmp / "prefs.json");
    // NaN and the infinities load without complaint too, so they cannot be stored as bare tokens,
    // which a test below shows are skipped.
    EXPECT_TRUE(log.Entries().empty());
    ASSERT_EQ(reread.Values().size(), cases.size());
    for (auto& [k, v] : cases) {
        // Must stop here when the key is missing, since at() would throw on the next line.
        ASSERT_TRUE(reread.HasKey(k)) << k;
        EXPECT_TRUE(SameValue(reread.Values().at(k), v)) << k;
    }
    EXPECT_TRUE(tmp.Others().empty());
}

// Members unchanged since the last save are written from the text kept then;
// after any series of changes the file must hold what a fresh store writes.
TEST(PrefsStore, SavesAfterChangesWriteWhatAFreshStoreWrites) {
    PrefsTestDir tmp;
    PrefsStore store;
    store.Open(tmp / "prefs.json");
    // A mirror of what the store should hold. Each change has to be made on both sides, or the
    // next check fails.
    std::map<std::string, Value> expected;
    auto check = [&](const char* step) {
        ASSERT_TRUE(store.Save()) << step;
        // A separate folder, so the comparison file never touches the one under test.
        PrefsTestDir fresh;
        PrefsStore other;
        other.Open(fresh / "prefs.json");
        for (auto& [k, v] : expected)
            std::visit(
                [&, &k = k](auto x) {
                    if constexpr (std::is_same_v<decltype(x), int>)
                        other.SetInt(k, x);
                    else if constexpr (std::is_same_v<decltype(x), float>)
                        other.SetFloat(k, x);
                    else
                        other.SetString(k, x);
                },
                v);
        ASSERT_TRUE(other.Save());
        // Compares bytes, not values, so number form and member order count as well. The fresh
        // store is filled in key order, while the other took its changes in a different one.
        EXPECT_EQ(ReadAll(tmp / "prefs.json"), ReadAll(fresh / "prefs.json")) << step;
    };
    auto set = [&](const std::string& k, Value v) {
        expected[k] = v;
        // get_if gives null for a type that is not held, so exactly one of the three setters runs.
        if (auto* i = std::get_if<int>(&v)) store.SetInt(k, *i);
        if (auto* f = std::get_if<float>(&v)) store.SetFloat(k, *f);
        if (auto* t = std::get_if<std::string>(&v)) store.SetString(k, *t);
    };
    set("LocalData", std::string(R"({"level":1,"name":"a\"b"})"));
    set("volume", 0.5f);
    set("count", 3);
    check("first save");
    set("LocalData", std::string(R"({"level":2})"));
    check("one member changed");
    set("volume", -0.0f);
    check("zero turned negative");
    set("count", std::string("now text"));
    check("type changed");
    store.DeleteKey("volume");
    expected.erase("volume");
    check("member deleted");
    set("volume", 0.25f);
    check("member back");
    store.DeleteAll();
    expected.clear();
    set("a", 1);
    check("all deleted, one set");
    // The same object is opened again: "a" has to come back from the file, since the expected map
    // still holds it.
    store.Open(tmp / "prefs.json");
    set("b", 2);
    check("reopened");
}

TEST(PrefsStore, WrongTypeGetsAnswerTheDefault) {
    PrefsStore store;
    store.SetInt("i", 3);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "12");
    EXPECT_EQ(store.GetInt("i", -1), 3);
    // An int is not widened to a float either; the answer is the default.
    EXPECT_EQ(store.GetFloat("i", -1), -1);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetFloat("f", -1), 2.5f);
    EXPECT_EQ(store.GetInt("s", -1), -1) << "text is never parsed as a number";
    EXPECT_EQ(store.GetFloat("missing", 4.f), 4.f);
    // Setting another type replaces the value and its type.
    store.SetFloat("i", 1.5f);
    // The key now holds a float, so the old int must no longer be reachable.
    EXPECT_EQ(store.GetInt("i", -1), -1);
    EXPECT_EQ(store.GetFloat("i"), 1.5f);
    store.DeleteKey("i");
    EXPECT_FALSE(store.HasKey("i"));
    store.DeleteAll();
    EXPECT_TRUE(store.Values().empty());
}

TEST(PrefsStore, CorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
    // The entry with a zero byte gives its length of 9, because a string built from the bare
    // literal would end at that byte.
    const std::vector<std::string> damaged = {
        "{\"a\": {\"int\": 1}",  // cut short
        "",                      // empty
        "[1, 2, 3]",             // not an object
        "\"text\"",
        std::string("{\"a\"\0: 1}", 9),
        "{\"a\": {\"int\": [1}}",  // brackets that do not match
        "{\"a\": {\"int\": 1}} trailing",
    };
    for (const auto& bytes : damaged) {
        SCOPED_TRACE(bytes);
        PrefsTestDir tmp;
        WriteAll(tmp / "prefs.json", bytes);
        LogCapture log;
        PrefsStore store;
        store.Open(tmp / "prefs.json");
        EXPECT_TRUE(store.Values().empty());
        auto entries = log.Entries();
        // Exactly one report per damaged file, and it has to name the path.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].level, LogLevel::Error);
        EXPECT_NE(entries[0].text.find((tmp / "prefs.json").string()), std::string::npos);

        // The damaged file is moved, not copied, so its name is free for the next save.
        EXPECT_FALSE(std::filesystem::exists(tmp / "prefs.json"));
        auto others = tmp.Others();
        ASSERT_EQ(others.size(), 1u);
        // rfind with position 0 tests for a prefix; what follows it varies from run to run.
        EXPECT_EQ(others[0].rfind("prefs.json.corrupt-", 0), 0u) << others[0];
        EXPECT_EQ(ReadAll(tmp / others[0]), bytes) << "the backup holds the damaged bytes unchanged";

        // Setting the damage aside must leave a store that works: it takes a value, saves, and can
        // be read again.
        store.SetInt("fresh", 1);
        ASSERT_TRUE(store.Save());
        PrefsStore again;
        again.Open(tmp / "prefs.json");
        EXPECT_EQ(again.GetInt("fresh"), 1);
    }
}

TEST(PrefsStore, BadMembersAreSkippedAndTheRestKept) {
    PrefsTestDir tmp;
    // As a whole this is not valid JSON, yet it has to be read member by member. Some values are
    // out of range: 3000000000 is above INT_MAX, 1e300 above the largest float and 1e400 above the
    // largest double. Good members stand before and after the bad ones, so reading has to resume
    // after each fault.
    const std::string text =
        "{\n"
        R"(  "good": {"int": 1},
        "whole float": {"float": 2},
        "text": {"string": "ok"},
        "fraction as int": {"int": 1.5},
        "too big": {"int": 3000000000},
        "float as text": {"float": "x"},
        "bare": 5,
        "two members": {"int": 1, "float": 2},
        "no members": {},
        "unknown type": {"bool": true},
        "string as number": {"string": 4},
        "huge float": {"float": 1e300},
        "past a double": {"float": 1e400},
        "below a double": {"float": -1e400},
        "bare nan": {"float": NaN},
        "bare infinity": {"float": Infinity},
        "broken text": {"string": ")"
        "\xff\xfe"
        R"("},
        "level": {"int": 27},
        "long token": {"int": )" +
        std::string(100000, 't') +
        R"(},)"
        "\n  \"key \xc3\x28\": {\"int\": 3}\n}";
    WriteAll(tmp / "prefs.json", text);
    LogCapture log;
    PrefsStore store;
    store.Open(tmp / "prefs.json");
    // "good", "whole float", "text" and "level" are the four that survive.
    EXPECT_EQ(store.Values().size(), 4u);
    EXPECT_EQ(store.GetInt("good"), 1);
    EXPECT_EQ(store.GetFloat("whole float"), 2.f);
    EXPECT_EQ(store.GetString("text"), "ok");
    EXPECT_EQ(store.GetInt("level"), 27) << "one damaged member never costs the others";
    for (const char* bad : {"fraction as int", "too big", "float as text", "bare", "two members",
                            "no members", "unknown type", "string as number", "huge float", "past a double",
                            "below a double", "bare nan", "bare infinity", "broken text"})
        EXPECT_TRUE(log.Contains(std::string("key \"") + bad + "\" skipped")) << bad;
    // A key with broken bytes cannot be quoted like the others, so it has a message of its own.
    EXPECT_TRUE(log.Contains("the key is not a valid text"));
    for (auto& e : log.Entries()) EXPECT_LT(e.text.size(), 1000u) << "a bad token is cut, not echoed whole";
    // The file as it was is kept once, and the repaired store is written back at once.
    auto others = tmp.Others();
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(ReadAll(tmp / others[0]), text);
    PrefsStore again;
    LogCapture quiet;
    again.Open(tmp / "prefs.json");
    // The test never calls Save, so the repaired file must have been written by Open itself.
    EXPECT_EQ(again.Values(), store.Values());
    EXPECT_TRUE(quiet.Entries().empty()) << "the next launch finds nothing to repair";
}

// Backups of damaged files stay few: the newest are kept, however often damage recurs.
TEST(PrefsStore, OnlyTheNewestBackupsAreKept) {
    PrefsTestDir tmp;
    // Written out of order, so neither creation order nor directory order matches the numbers in
    // the names.
    for (long long ms : {1000LL, 5000LL, 3000LL, 4000LL, 2000LL})
        WriteAll(tmp / ("prefs.json.corrupt-" + std::to_string(ms)), "old");
    WriteAll(tmp / "prefs.json.corrupt-notatime", "someone else's");
    // Even launches damage one member and odd ones cut the whole file, so backups from both kinds
    // of damage have to be thinned out. With the five above, eleven backups compete for the
    // places.
    for (int launch = 0; launch < 6; ++launch) {
        WriteAll(tmp / "prefs.json", launch % 2 ? "{" : R"({"a": {"int": NaN}, "b": {"int": 2}})");
        PrefsStore store;
        LogCapture log;
        store.Open(tmp / "prefs.json");
    }
    auto others = tmp.Others();
    // Digits sort before letters, which puts "notatime" last and lets the loop below cover just
    // the numbered names.
    std::sort(others.begin(), others.end());
    // The extra one is the file whose name does not end in a number: it is neither counted nor
    // removed.
    ASSERT_EQ(others.size(), PrefsStore::kKeptBackups + 1) << ::testing::PrintToString(others);
    EXPECT_EQ(others.back(), "prefs.json.corrupt-notatime");
    for (size_t i = 0; i + 1 < others.size(); ++i) EXPECT_NE(ReadAll(tmp / others[i]), "old") << others[i];
}

// A store that cannot be read, or is far too large, is left alone: never
// moved, never replaced by an empty one.
TEST(PrefsStore, UnreadableOrOversizedFilesAreRefusedAndLeftAlone) {
    PrefsTestDir tmp;
    // One byte over the limit, the smallest size that must be refused.
    const std::string big(PrefsStore::kMaxFileBytes + 1, ' ');
    WriteAll(tmp / "prefs.json", big);
    {
        LogCapture log;
        PrefsStore store;
        store.Open(tmp / "prefs.json");
        EXPECT_NE(store.Refusal().find("bytes, more than"), std::string::npos) << store.Refusal();
        store.SetInt("a", 1);
        // Saving has to fail although a change is waiting, since it would replace contents that
        // were never loaded.
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(std::filesystem::file_size(tmp / "prefs.json"), big.size());
        EXPECT_TRUE(tmp.Others().empty());
    }

    // Permissions bind only a user other than root: the check runs as nobody in a child.
    WriteAll(tmp / "prefs.json", R"({"level": {"int": 28}})");
    ::chmod((tmp / "prefs.json").c_str(), 0);
    ::chmod(tmp.dir.c_str(), 0777);
    pid_t child = ::fork();
    // Giving up root cannot be undone, so a child does it and answers by exit code: 0 for a
    // refusal that held, 1 for anything else, 3 if the user could not be changed. It leaves
    // through _exit, so the clean-up that belongs to the parent does not run twice.
    if (child == 0) {
        if (::getuid() == 0 && ::setuid(65534) != 0) ::_exit(3);
        LogCapture log;
        PrefsStore store;
        store.Open(tmp / "prefs.json");
        bool refused = store.Refusal().find("cannot be read") != std::string::npos;
        // The folder was opened to everyone, so a failing save comes from the refusal and not from
        // a folder this user cannot write to.
        store.SetInt("level", 1);
        ::_exit(refused && !store.Save() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod((tmp / "prefs.json").c_str(), 0644);
    // The exit status has a meaning only if the child ended by itself, so this comes first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadAll(tmp / "prefs.json"), R"({"level": {"int": 28}})");
    EXPECT_TRUE(tmp.Others().empty());
}

TEST(PrefsStore, ALinkedStoreIsWrittenThroughTheLink) {
    PrefsTestDir tmp;
    std::filesystem::create_directory(tmp / "real");
    WriteAll(tmp / "real" / "store.json", R"({"a": {"int": 1}})");
    // A relative target is resolved from the link's own folder, so this names the file in "real".
    std::filesystem::create_symlink("real/store.json", tmp / "prefs.json");
    PrefsStore store;
    store.Open(tmp / "prefs.json");
    EXPECT_EQ(store.GetInt("a"), 1);
    store.SetInt("a", 2);
    ASSERT_TRUE(store.Save());
    // A new file renamed onto the link's own name would have replaced the link with a plain file.
    EXPECT_TRUE(std::filesystem::is_symlink(tmp / "prefs.json"));
    PrefsStore again;
    again.Open(tmp / "real" / "store.json");
    EXPECT_EQ(again.GetInt("a"), 2);
}

TEST(PrefsStore, FailedWriteKeepsTheOldFile) {
    PrefsTestDir tmp;
    PrefsStore store;
    store.Open(tmp / "prefs.json");
    store.SetString("state", "old");
    ASSERT_TRUE(store.Save());
    const std::string old = ReadAll(tmp / "prefs.json");

    store.SetString("state", std::string(4096, 'n'));
    // Root ignores permission bits, so fail the write with a file-size limit instead.
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Lowers only the soft limit. The hard one stays as it was, so a process without root rights
    // can raise the soft limit again afterwards.
    rlimit small = saved;
    small.rlim_cur = 1024;
    // Going past the limit raises SIGXFSZ, which ends the process by default; when it is ignored,
    // the write returns an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool ok;
    {
        LogCapture log;
        // The value alone is 4096 bytes against a limit of 1024, so the save cannot finish. The
        // result is kept and checked once the limit, which binds the whole process, has been
        // lifted.
        ok = store.Save();
        EXPECT_TRUE(log.Contains((tmp / "prefs.json").string()));
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_TRUE(store.Dirty()) << "the unsaved change is still pending";
    EXPECT_EQ(ReadAll(tmp / "prefs.json"), old);
    EXPECT_TRUE(tmp.Others().empty()) << "no temporary left behind";
    // Nothing is set again: the retry has to write the change still pending from the failed save.
    EXPECT_TRUE(store.Save());
    PrefsStore reread;
    reread.Open(tmp / "prefs.json");
    EXPECT_EQ(reread.GetString("state").size(), 4096u);
}

TEST(PrefsStore, SaveWithoutAWritableFolderFailsLoudly) {
    PrefsTestDir tmp;
    PrefsStore store;
    // The folder is never created, and Save must report that rather than create it.
    store.Open(tmp / "missing" / "prefs.json");
    store.SetInt("a", 1);
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log.Contains("missing/prefs.json"));

    // A store that was never opened has no path to write to.
    PrefsStore unopened;
    unopened.SetInt("a", 1);
    EXPECT_FALSE(unopened.Save());
}

TEST(PrefsStore, LeftoverTemporariesAreClearedOnOpen) {
    PrefsTestDir tmp;
    WriteAll(tmp / "prefs.json", R"({"a": {"int": 1}})");
    WriteAll(tmp / "prefs.json.tmp-Ab12Cd", "half a wri");
    // Shares the prefix with the leftover above but not its six-character ending, so the clean-up
    // has to look at the whole name before it deletes.
    WriteAll(tmp / "prefs.json.tmp-notours-x", "someone else's");
    PrefsStore store;
    store.Open(tmp / "prefs.json");
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(tmp.Others(), std::vector<std::string>{"prefs.json.tmp-notours-x"});
}

TEST(PrefsStore, TheProcessStoreIsOneObject) {
    PlayerPrefs::SetInt("shared", 9);
    EXPECT_EQ(PlayerPrefs::Store().GetInt("shared"), 9);
    // The store outlives this test, so the key is removed again for whatever runs later in the
    // same process.
    PlayerPrefs::DeleteKey("shared");
    EXPECT_FALSE(PlayerPrefs::HasKey("shared"));
}
