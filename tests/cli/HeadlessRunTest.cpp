// Runs the real binary as a player's machine would and reads what it left.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

// The defaults stand when popen cannot start a shell. No test expects -1, so a run that never
// started, or one that ended by a signal, fails its exit code check.
struct RunResult {
    int exitCode = -1;
    std::string output;
};

// Builds one shell command line and collects everything the run prints. The shell splits args at
// spaces and nothing is quoted, so a path with a space would become two arguments. env holds
// NAME=value words for the env tool, and the shell expands variables inside them, as the
// screenshot test needs for ASAN_OPTIONS.
RunResult RunGame(const std::string& args, const std::string& env = "") {
    // stderr is folded into stdout because popen gives back one stream and the tests look for
    // error messages in it. RunGame("--help") becomes the binary's path followed by " --help
    // 2>&1".
    std::string cmd =
        (env.empty() ? "" : "env " + env + " ") + std::string(SLOTDRIFT_BINARY) + " " + args + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    // The pipe is read to its end before pclose. Waiting first could hang, with the child blocked
    // on a full pipe. The buffer has no terminating zero, so each append takes the count that
    // fread gave.
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    // pclose gives a wait status, not an exit code: a run that exits with 2 is unpacked to 2 here.
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Clears what an earlier run may have left but does not create the folder, so a test can see
// whether the game made it. The name keeps tests apart within a process, and the process id keeps
// test processes running side by side apart.
std::filesystem::path FreshDir(const std::string& name) {
    auto dir =
        std::filesystem::temp_directory_path() / ("slotdrift-cli-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

}  // namespace

// The data folder does not exist yet, so the record read back comes wholly from this launch.
TEST(HeadlessRun, FirstLaunchSavesANewRecordWithTheDayStamp) {
    auto dir = FreshDir("first");
    // Five seconds give the 300 frames looked for below, which is 60 frames a second.
    RunResult r = RunGame("--headless --seconds 5 --data-dir " + dir.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("300 frames"), std::string::npos) << r.output;

    std::ifstream in(dir / "prefs.json");
    ASSERT_TRUE(in) << "no prefs.json in " << dir;
    auto prefs = nlohmann::json::parse(in);
    ASSERT_TRUE(prefs.contains("LocalData"));
    // The record is stored as JSON text inside a JSON string, so it takes a second parse to reach
    // its fields.
    std::string text = prefs["LocalData"]["string"];
    // ordered_json keeps the keys as they stand in the text. The plain json type sorts them by
    // name, and the order check below would then say nothing about the file.
    auto record = nlohmann::ordered_json::parse(text);
    std::vector<std::string> names;
    for (auto& [k, v] : record.items()) names.push_back(k);
    // Both the spelling and the order are compared, so the odd names must stay as they are.
    // Adding, renaming or moving a saved field fails this test until the list follows.
    const std::vector<std::string> expected = {"SoundEnabled",
                                               "MusicEnabled",
                                               "TapEnabled",
                                               "level",
                                               "isNextStr",
                                               "hasGuide",
                                               "money",
                                               "hasAgree",
                                               "arrSelectSkinId",
                                               "jinBi",
                                               "zuanShi",
                                               "diamondMoreFreeCount",
                                               "giftCount",
                                               "isFistLevelDiamond",
                                               "diamondBaoLiuCount",
                                               "dicSkinCount",
                                               "dicGameOrderData",
                                               "tiXianLevel",
                                               "WZIsOpen",
                                               "isMultiLanguage",
                                               "hasSendEvent",
                                               "allZuanShi",
                                               "hasFiveStar"};
    EXPECT_EQ(names, expected);
    // Only a lower bound is checked, since the stamp depends on the day the test runs.
    EXPECT_GT(record["isNextStr"].get<double>(), 40000.0) << "stamped by the first launch's day rollover";
    EXPECT_EQ(record["level"], 0);
    std::filesystem::remove_all(dir);
}

// Each case must exit with 2 and print its message. Exit code 1 is what the missing content test
// expects, so the two kinds of failure stay distinct.
TEST(HeadlessRun, BadArgumentsNameTheArgument) {
    auto dir = FreshDir("args");
    std::filesystem::create_directories(dir);
    // The parent folder is left out on purpose: the test folder exists, but no file can be created
    // below a folder that does not.
    const std::string missing = (dir / "no-such-folder" / "out").string();
    // args is a std::string because some cases add paths known only at run time. message needs to
    // be just a part of the output.
    struct Case {
        std::string args;
        const char* message;
    } cases[] = {
        {"--seconds soon", "--seconds expects a number"},
        {"--seconds 1e18", "--seconds expects a number of seconds from 0 to"},
        {"--seconds inf", "--seconds expects a number"},
        {"--seed -1", "--seed expects an integer"},
        {"--data-dir", "--data-dir needs a value"},
        {"--fly", "unknown argument \"--fly\""},
        // Nothing would be written: a screenshot needs the window.
        {"--screenshot " + (dir / "shot.png").string(),
         "--screenshot draws in a window and cannot run headless"},
        {"--level 3", "--level is a window option"},
        {"--window-height 460", "--window-height is a window option"},
        // Files the run writes are checked before it starts.
        {"--track-log " + missing, "--track-log: cannot write"},
        {"--record " + missing, "--record: cannot write"},
        {"--record " + dir.string(), "it is a folder"},
    };
    for (const auto& c : cases) {
        // The case's words come last. "--seconds soon" therefore follows a good "--seconds 1" and
        // must still be refused, and a bare "--data-dir" has nothing after it to take as its
        // value.
        RunResult r = RunGame("--headless --seconds 1 --data-dir " + (dir / "data").string() + " " + c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
    }
    // All cases share this folder, so one look after the loop catches any of them that created it.
    EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "a refused run touches no data folder";
    std::filesystem::remove_all(dir);
}

// The window's own options are checked before any window opens, as strictly
// as the shared ones: a value that is no number (nan included) is refused.
TEST(WindowRun, BadWindowArgumentsNameTheArgument) {
    auto dir = FreshDir("window-args");
    // 2001 lies one past the upper limit, and "--frames 2 --aim" puts the option at the end so
    // that its value is missing.
    struct Case {
        const char* args;
        const char* message;
    } cases[] = {
        {"--aim nan", "--aim expects a UI x from -2000 to 2000, got \"nan\""},
        {"--aim 2001", "--aim expects a UI x"},
        {"--aim left", "--aim expects a UI x"},
        {"--frames 2 --aim", "--aim expects a value"},
        {"--level 0", "--level expects a level number"},
        {"--window-height 50", "--window-height expects a size in pixels"},
        {"--open UINoSuch", "--open expects a screen name"},
    };
    for (const auto& c : cases) {
        // Without --headless the run takes the window's path, where these options are allowed and
        // their values get checked.
        RunResult r = RunGame("--data-dir " + (dir / "data").string() + " " + c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "a refused run touches no data folder";
    std::filesystem::remove_all(dir);
}

// The list is kept by hand, so a new option has to be added here to be covered.
TEST(HeadlessRun, HelpListsEveryOption) {
    RunResult help = RunGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    // The spaces added around each entry make the match exact: "  --seed S " would not be found in
    // a line that reads "--seed SEED".
    for (const char* option :
         {"--headless", "--seconds S", "--autoplay N", "--check-levels", "--data-dir DIR", "--content DIR",
          "--seed S", "--track-log FILE", "--screenshot FILE", "--frames N", "--record FILE", "--replay FILE",
          "--version", "--help", "--level N", "--aim X", "--open SCREEN", "--window-height H"})
        EXPECT_NE(help.output.find(std::string("  ") + option + " "), std::string::npos) << option;
}

TEST(HeadlessRun, MissingContentIsAClearError) {
    auto dir = FreshDir("content");
    // The arguments themselves are well formed and the folder is looked for only by the run, hence
    // exit code 1 and not 2.
    RunResult r =
        RunGame("--headless --seconds 1 --data-dir " + dir.string() + " --content /nonexistent/slotdrift");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("content folder not found: /nonexistent/slotdrift"), std::string::npos)
        << r.output;
    std::filesystem::remove_all(dir);
}

TEST(WindowRun, AScreenshotThatCannotBeWrittenIsAFailure) {
    auto dir = FreshDir("shot");
    // /dev/full opens for writing and fails every write, as a full disk does.
    // The GL driver leaves allocations at exit, so the leak check is off (as
    // for the window tests); memory errors still fail the run.
    RunResult r = RunGame("--screenshot /dev/full --frames 2 --data-dir " + dir.string(),
                          "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\"");
    // The folder goes before the checks because GTEST_SKIP returns from the test at once.
    std::filesystem::remove_all(dir);
    // This comes ahead of the exit code check: with no display the run never reaches the
    // screenshot, so its code would say nothing about the write.
    if (r.output.find("no display") != std::string::npos) GTEST_SKIP() << "no GL window here";
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("the screenshot could not be written to /dev/full"), std::string::npos)
        << r.output;
}
