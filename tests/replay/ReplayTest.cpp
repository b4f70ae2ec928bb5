// The committed recordings replayed through the real binary on both front
// ends, and the recording file's promises: every fed input and lifecycle call
// is written, a crash leaves a usable file, an old format is refused by name,
// a recorded run replays to the hash it ended with.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Scenarios.h"
#include "engine/core/Input.h"
#include "platform/headless/GameSession.h"
#include "platform/headless/InputRecorder.h"
#include "platform/headless/InputRecordingFormat.h"
#include "platform/headless/InputReplayer.h"
#include "platform/headless/LaunchOptions.h"

using namespace replay_test;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are, so offsets found in the text are offsets in the file. A
// file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Makes up a path but creates nothing. The process id keeps test processes that run side by side
// off each other's files.
fs::path Temp(const std::string& name) {
    return fs::temp_directory_path() / ("slotdrift-replaytest-" + std::to_string(getpid()) + "-" + name);
}

const char* kRerecordHint =
    "\nIf this change is meant to alter how a played level turns out, record the runs again with\n"
    "  build/<preset>/tests/replay/test_replay --rerecord\n"
    "(it rewrites tests/replay/recordings/*.sdrec and hashes.txt) and say in the commit why the outcome "
    "changed.";

// The window front end: the display the test runs under, else SDL's offscreen driver.
std::vector<std::string> WindowEnv() {
    // RunGame puts these NAME=value words ahead of the command. Sound goes to SDL's dummy driver
    // in both cases, so no audio device is needed.
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return {"SDL_AUDIODRIVER=dummy"};
    return {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
}

// Runs while the parameterized tests are being registered, before the first test starts. The map
// hands the names over sorted, which keeps the order of the tests stable.
std::vector<std::string> RecordingNames() {
    std::vector<std::string> names;
    for (const auto& [name, hash] : ExpectedHashes()) names.push_back(name);
    return names;
}

}  // namespace

// [SECTION] the committed recordings

class CommittedRecording : public ::testing::TestWithParam<std::tuple<std::string, bool>> {};

// Plays one recording on one front end. Both front ends are held to the same hash, so a difference
// between window and headless play shows up as a failure of one of the two.
TEST_P(CommittedRecording, EndsInItsExpectedState) {
    const auto& [name, window] = GetParam();
    const fs::path file = RecordingsDir() / (name + ".sdrec");
    ASSERT_TRUE(fs::exists(file)) << file << " is listed in hashes.txt but missing";
    // The name came from the same hashes.txt, so at() finds it.
    const std::string expected = ExpectedHashes().at(name);
    // A small window: the same code paths, a fraction of the software renderer's work.
    GameRun r = window ? RunGame({"--replay", file.string(), "--window-height", "460"}, WindowEnv())
                       : RunGame({"--headless", "--replay", file.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    if (window) {
        // A run that fell back to headless could still reach the right hash, and the window would
        // then count as tested without ever having opened.
        ASSERT_EQ(r.err.find("running headless instead"), std::string::npos) << "no window could be opened:\n"
                                                                             << r.err;
    }
    // The hash is the last line, so a wrapper script can take `tail -1`.
    ASSERT_GE(r.out.size(), 35u);
    // Compares everything from the last tag to the end of the output, so a further line after the
    // hash, or a missing line break, fails here even when the hash itself is right.
    EXPECT_EQ(r.out.substr(r.out.rfind("state hash: ")), "state hash: " + r.Hash() + "\n");
    EXPECT_EQ(r.Hash(), expected) << file.filename().string() << (window ? " in the window" : " headless")
                                  << " now ends in another state." << kRerecordHint << "\n--- stderr ---\n"
                                  << r.err.substr(r.err.size() > 3000 ? r.err.size() - 3000 : 0);
}

// Combine pairs each name with false and true, so each line of hashes.txt becomes two tests.
INSTANTIATE_TEST_SUITE_P(Replay, CommittedRecording,
                         ::testing::Combine(::testing::ValuesIn(RecordingNames()), ::testing::Bool()),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter name: "first-launch" with true becomes
                             // "first_launch_window".
                             std::string n = std::get<0>(info.param);
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n + (std::get<1>(info.param) ? "_window" : "_headless");
                         });

// The other direction of the check above: those tests come from hashes.txt, so a scenario that was
// added but not yet recorded would otherwise go unnoticed.
TEST(CommittedRecordings, EveryScriptedRunHasOne) {
    auto hashes = ExpectedHashes();
    for (const Scenario& sc : Scenarios())
        EXPECT_TRUE(hashes.count(sc.name) && fs::exists(RecordingsDir() / (sc.name + ".sdrec")))
            << sc.name << " has no committed recording; run test_replay --rerecord " << sc.name;
}

// [SECTION] a crash while recording

TEST(CutOffRecording, ReplaysUpToItsLastWholeLine) {
    // This recording holds two aims, so finger lines are still to be found in its second half.
    const std::string text = ReadAll(RecordingsDir() / "level-won-after-crash.sdrec");
    // Cut inside a finger line past the first half: the crash happened while it was written.
    size_t line = text.find("\np 1 ", text.size() / 2);
    ASSERT_NE(line, std::string::npos);
    // The match begins at the line break before the finger line; one further is the line's first
    // character.
    ++line;
    const fs::path cut = Temp("cut.sdrec"), whole = Temp("whole.sdrec");
    // Five characters of the finger line stay: "p 1 " and the first character of X, with no line
    // break after it. The second file stops right before that line and serves as the yardstick.
    std::ofstream(cut, std::ios::binary) << text.substr(0, line + 5);
    std::ofstream(whole, std::ios::binary) << text.substr(0, line);
    // Counts the lines beginning with f between "start" and the cut. The break that ends "start"
    // can itself be the one before the first frame, so the search begins at "start" and not after
    // it. When no further match exists, find gives npos, which is not below line, and the loop
    // ends.
    long frames = 0;
    for (size_t at = text.find("start\n"); (at = text.find("\nf", at)) < line; ++at) ++frames;

    GameRun a = RunGame({"--headless", "--replay", cut.string()});
    GameRun b = RunGame({"--headless", "--replay", whole.string()});
    EXPECT_EQ(a.exitCode, 0) << a.err;
    EXPECT_NE(a.err.find("ends mid-line"), std::string::npos) << a.err;
    // The number after "of" is the count for the cut file, so the broken line must not add a frame
    // to either number.
    EXPECT_NE(a.out.find("replayed " + std::to_string(frames) + " of " + std::to_string(frames) + " frames"),
              std::string::npos)
        << a.out;
    EXPECT_FALSE(a.Hash().empty());
    // The half-written finger line must leave no trace in the game: the end is that of the file
    // without it.
    EXPECT_EQ(a.Hash(), b.Hash());
    EXPECT_NE(a.Hash(), ExpectedHashes()["level-won-after-crash"])
        << "half a run should not end like the whole";
    fs::remove(cut);
    fs::remove(whole);
}

// [SECTION] refusals

TEST(ReplayRefuses, AnOlderFormatNamingItsVersion) {
    const fs::path old = Temp("old.sdrec");
    // The version in the first line decides. The lines after it are there so that the message can
    // name the game version, 0.0.9, as well.
    std::ofstream(old) << "slotdrift-input 0\ngame 0.0.9\nseed 1\nstart\nf 0.016\n";
    GameRun r = RunGame({"--headless", "--replay", old.string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("recorded by slotdrift 0.0.9 in input format version 0"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("replays version 1 only"), std::string::npos) << r.err;
    // No hash line means that the file was turned down and not played to some end.
    EXPECT_EQ(r.out.find("state hash"), std::string::npos);
    fs::remove(old);
}

TEST(ReplayRefuses, BrokenFilesWithTheLineAtFault) {
    const std::string head = "slotdrift-input 1\nseed 1\nclock 0 0\nscreen 852 1386 0\n";
    // Pairs a file's text with a part of the message it must cause. Messages without a line number
    // are mostly about the file as a whole, such as a header that lacks a line.
    struct Case {
        std::string text, message;
    } cases[] = {
        {"", "is not a slotdrift input recording"},
        {"{\"frames\": []}\n", "is not a slotdrift input recording"},
        {"slotdrift-input one\n", "t.sdrec:1: the format version \"one\" is not a number"},
        {head + "start\nf\n", "t.sdrec:6: the first frame must give its time"},
        {head + "start\nf 0.016\np 2 3 4\n", "t.sdrec:7: expected \"p 0|1 X Y\""},
        {head + "start\nk F13\n", "t.sdrec:6: expected \"k KEY\""},
        {head + "start\nt \"unclosed\n", "t.sdrec:6: a quoted text is not closed"},
        {head + "start\nwarp 9\n", "t.sdrec:6: unknown line \"warp\""},
        {head + "start\nclock 5 1.5 0\n", "t.sdrec:6: expected \"clock UTC_MS CARRY OFFSET_MINUTES\""},
        {head + "env LD_PRELOAD \"/tmp/x.so\"\nstart\n",
         "the variable LD_PRELOAD is not one a recording may set"},
        {"slotdrift-input 1\nseed 1\nstart\n", "lacks its seed, clock or screen line"},
        {head + "pref \"a\" i 1", "ends before its boot state is complete (it was cut off)"},
        {head + "start\nquit\nf 0.016\n", "nothing but the end hash may follow \"quit\""},
        {head + "start\nf 1e30\n", "t.sdrec:6: a frame of 1e30 s: no recorded frame is longer than 10 s"},
        {head + "start\n" + std::string(100000, 'x') + "\n", "t.sdrec:6: a line longer than 65536 bytes"},
    };
    {
        // A device or a huge file given by mistake is refused after its first bytes.
        InputReplayer r;
        std::string error;
        // The device never reports an end, so a reader that first loaded the whole file would hang
        // here instead of failing.
        EXPECT_FALSE(r.Read("/dev/urandom", error));
        EXPECT_NE(error.find("is not a slotdrift input recording"), std::string::npos) << error;
    }
    for (const auto& c : cases) {
        // A new replayer for each case, so nothing read from one broken text can affect the next.
        InputReplayer r;
        std::string error;
        EXPECT_FALSE(r.ReadText(c.text, "t.sdrec", error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << "for:\n" << c.text << "\ngot: " << error;
    }
}

// A replay brings its own stored values, so it must not run on top of someone's data: it has to
// stop before it writes.
TEST(ReplayRefuses, AFolderThatHoldsData) {
    const fs::path dir = Temp("full");
    fs::create_directories(dir);
    std::ofstream(dir / "prefs.json") << "{}";
    GameRun r = RunGame({"--headless", "--replay", (RecordingsDir() / "first-launch.sdrec").string(),
                         "--data-dir", dir.string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("is not empty"), std::string::npos) << r.err;
    // The refusal must also leave the folder's content as it was.
    EXPECT_EQ(ReadAll(dir / "prefs.json"), "{}");
    fs::remove_all(dir);
}

// [SECTION] recording

TEST(Recording, TextValuesSurviveQuoting) {
    // Each value is a way for quoting to go wrong: nothing at all, the quote and the escape sign
    // themselves, line breaks, control bytes, bytes that are not valid UTF-8, and a final
    // backslash that could swallow the closing quote.
    const std::string values[] = {"",
                                  "plain",
                                  "say \"hi\"",
                                  "back\\slash",
                                  "two\nlines\r\t",
                                  "中文 العربية",
                                  std::string("\x01\x7f", 2),
                                  "\xff\xfe broken \xc3",
                                  "end\\"};
    for (const std::string& v : values) {
        std::vector<InputRecordingFormat::Word> words;
        std::string error;
        const std::string line = "t " + InputRecordingFormat::Quote(v);
        ASSERT_TRUE(InputRecordingFormat::Split(line, words, error)) << line << ": " << error;
        // Exactly the "t" and the value: spaces inside the quotes must not split it into more
        // words.
        ASSERT_EQ(words.size(), 2u) << line;
        // Holds for "plain" too, which would need no quotes, and it tells the empty value from a
        // missing one.
        EXPECT_TRUE(words[1].quoted);
        EXPECT_EQ(words[1].text, v) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << "a value must stay on its line";
    }
}

// One session in this process (each test runs in its own): what the platform
// feeds is written in order, and the binary replays the file to the same end.
TEST(Recording, WritesWhatThePlatformFedAndReplaysToTheSameEnd) {
    const fs::path file = Temp("session.sdrec"), data = Temp("session-data");
    // The process id in the name can come round again, so a folder left by an earlier run is
    // cleared first.
    fs::remove_all(data);
    LaunchOptions o;
    o.headless = true;
    o.dataDir = data.string();
    o.record = file.string();
    o.seed = 7;
    {
        // Both objects end with this block, before the file is read below.
        GameSession session(o);
        InputRecorder recorder;
        // Recording starts before the boot, so what the session reads while booting can go into
        // the file's header.
        ASSERT_TRUE(recorder.Start(o, session));
        ASSERT_TRUE(session.Boot());
        EXPECT_EQ(InputRecorder::Current(), &recorder);
        session.Frame(1 / 60.f);
        engine::Input::FeedPointer(false, {10, 20});
        engine::Input::FeedPointer(false, {11, 21});  // hovering: only the last position counts
        // Samples with the same pressed state are merged into the last one, but a change of state
        // starts a new line. The five calls therefore give three lines: 0 at 11 21, 1 at 13.25 23,
        // 0 at 14 24. Merging across the change would lose the press.
        engine::Input::FeedPointer(true, {12, 22});
        engine::Input::FeedPointer(true, {13.25f, 23});
        engine::Input::FeedPointer(false, {14, 24});  // press and release inside one frame
        engine::Input::FeedKey(engine::Key::F5);
        engine::Input::FeedText("é\"x");
        // The same step as the frame before, so it is written as a bare "f" without its time. The
        // same happens with the second frame of 0.05.
        session.Frame(1 / 60.f);
        session.Pause(true);
        session.Pause(false);
        session.Frame(0.05f);
        session.Frame(0.05f);
        session.Quit();
        session.Quit();  // the second quit writes nothing more
        EXPECT_EQ(InputRecorder::Current(), nullptr);
    }
    const std::string text = ReadAll(file);
    // rfind with position 0 looks at the very start and nowhere else, so this means "begins with".
    EXPECT_EQ(text.rfind("slotdrift-input 1\ngame ", 0), 0u) << text;
    EXPECT_NE(text.find("\nseed 7\n"), std::string::npos);
    const std::string events = text.substr(text.find("start\n"));
    // The times have nine significant digits, enough to give back exactly the same float: 1/60 as
    // a float prints as 0.0166666675. A shorter number could replay as a slightly different step
    // and drift away from the recorded run.
    const std::string expected =
        "start\nf 0.0166666675\np 0 11 21\np 1 13.25 23\np 0 14 24\nk F5\nt \"é\\\"x\"\nf\npause 1\npause 0\n"
        "f 0.0500000007\nf\nquit\nend ";
    // Compares only up to "end ", because the hash after it depends on the game's state. The
    // replay below checks that part.
    EXPECT_EQ(events.substr(0, expected.size()), expected) << text;

    GameRun r = RunGame({"--headless", "--replay", file.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The 16 characters after "end " are the hash the recorded session wrote when it quit.
    EXPECT_EQ(r.Hash(), events.substr(expected.size(), 16));
    EXPECT_EQ(r.err.find("this replay ended elsewhere"), std::string::npos) << r.err;
    fs::remove(file);
    fs::remove_all(data);
}

TEST(Recording, AHeadlessRunWithAStoreReplaysToTheHashItEndedWith) {
    const fs::path data = Temp("cli-data"), first = Temp("first.sdrec"), second = Temp("second.sdrec");
    fs::remove_all(data);
    // The second run starts from the store the first one left: the recording carries it.
    ASSERT_EQ(
        RunGame({"--headless", "--seconds", "2", "--data-dir", data.string(), "--record", first.string()})
            .exitCode,
        0);
    ASSERT_EQ(
        RunGame({"--headless", "--seconds", "3", "--data-dir", data.string(), "--record", second.string()})
            .exitCode,
        0);
    const std::string text = ReadAll(second);
    // Shows that the store left by the first run is in the second file. Without it the replay
    // would start as a new player and end elsewhere.
    EXPECT_NE(text.find("\npref \"LocalData\" s "), std::string::npos) << text.substr(0, 600);
    // The tag is five characters long with its line break, so the hash begins at +5. Searching
    // from the back finds the closing line.
    const std::string end = text.substr(text.rfind("\nend ") + 5, 16);
    // No data folder is passed: the starting state has to come out of the recording.
    GameRun r = RunGame({"--headless", "--replay", second.string()});
    EXPECT_EQ(r.Hash(), end) << r.err;
    // Three seconds at 60 frames a second make 180.
    EXPECT_NE(r.out.find("replayed 180 of 180 frames"), std::string::npos) << r.out;
    fs::remove_all(data);
    fs::remove(first);
    fs::remove(second);
}

TEST(Recording, AnAutoplayRunReplaysToTheHashItEndedWith) {
    // The bot acts through the finger and the keys only, so its run is a recording like a player's.
    const fs::path data = Temp("bot-data"), file = Temp("bot.sdrec");
    fs::remove_all(data);
    GameRun bot = RunGame({"--headless", "--autoplay", "1", "--seed", "7", "--data-dir", data.string(),
                           "--record", file.string()});
    // The bot must have finished its level; otherwise the recording would show a failed run.
    ASSERT_EQ(bot.exitCode, 0) << bot.out << bot.err;
    const std::string text = ReadAll(file);
    // Without the closing line there is no hash to compare, so the test stops and shows the last
    // 400 characters of the file.
    ASSERT_NE(text.rfind("\nend "), std::string::npos)
        << text.substr(text.size() > 400 ? text.size() - 400 : 0);
    const std::string end = text.substr(text.rfind("\nend ") + 5, 16);
    GameRun r = RunGame({"--headless", "--replay", file.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.Hash(), end) << r.err.substr(r.err.size() > 3000 ? r.err.size() - 3000 : 0);
    fs::remove_all(data);
    fs::remove(file);
}
