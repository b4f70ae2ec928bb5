// How a run ends when it is not left to finish: a signal, a second game on
// the same data folder, a reader that goes away, a broken level setting.
// The real binary runs in a child process, as a player's shell would run it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using testsupport::Child;
using testsupport::Finished;
using testsupport::ReadAll;
using testsupport::RunToEnd;
using testsupport::SpawnGame;
using testsupport::WaitFor;

fs::path TempDir(const std::string& name) {
    auto dir = fs::temp_directory_path() / ("slotdrift-ends-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// A data folder whose record stands at level 27 (shown as 28).
void SeedRecord(const fs::path& dir) {
    json prefs;
    prefs["LocalData"]["string"] = R"({"level":27,"hasAgree":true,"zuanShi":123.5})";
    std::ofstream(dir / "prefs.json") << prefs.dump();
}

json StoredRecord(const fs::path& dir) {
    std::ifstream in(dir / "prefs.json");
    json prefs = json::parse(in, nullptr, false);
    if (!prefs.is_object() || !prefs.contains("LocalData")) return json();
    return json::parse(prefs["LocalData"]["string"].get<std::string>(), nullptr, false);
}

// Waits until the run holds the data folder (its pid is in the lock file).
bool WaitForLock(const fs::path& dir, pid_t pid) {
    for (int i = 0; i < 600; ++i) {
        std::ifstream in(dir / "instance.lock");
        std::string text((std::istreambuf_iterator<char>(in)), {});
        if (text == std::to_string(pid) + "\n") return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// The same content with one scene setting replaced.
fs::path ContentWithLevelCount(const std::string& name, const json& value) {
    fs::path src = fs::path(SLOTDRIFT_SOURCE_DIR) / "content";
    fs::path dst = TempDir(name);
    for (auto& e : fs::directory_iterator(src))
        if (e.path().filename() != "Scenes")
            fs::create_directory_symlink(e.path(), dst / e.path().filename());
    fs::create_directories(dst / "Scenes");
    std::ifstream in(src / "Scenes" / "Main.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::string key = "\"totalLevelCount\": ";
    size_t at = text.find(key);
    if (at == std::string::npos) return {};
    size_t end = text.find_first_of(",}", at + key.size());
    text.replace(at + key.size(), end - at - key.size(), value.dump());
    std::ofstream(dst / "Scenes" / "Main.json") << text;
    return dst;
}

}  // namespace

// TERM, INT and HUP end a headless run the way quitting does: saved, a
// summary line, 128 + the signal. The autoplay's helper leaves no scratch folder.
TEST(RunEndings, QuitSignalsSaveAndSayHowTheRunEnded) {
    struct Case {
        int signal;
        const char* name;
        std::vector<std::string> args;
    };
    const std::vector<Case> cases = {
        {SIGTERM, "SIGTERM", {"--headless", "--seconds", "100000"}},
        {SIGINT, "SIGINT", {"--headless", "--seconds", "100000"}},
        {SIGHUP, "SIGHUP", {"--headless", "--seconds", "100000"}},
        {SIGINT, "SIGINT", {"--headless", "--autoplay", "500", "--seed", "2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.args[1]);
        fs::path dir = TempDir("signal"), tmp = TempDir("signal-tmp");
        SeedRecord(dir);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", dir.string()});
        Child child = SpawnGame(args, {.withStderr = true, .tmpDir = tmp});
        ASSERT_TRUE(WaitForLock(dir, child.pid));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // well into the run
        kill(child.pid, c.signal);
        std::string out = ReadAll(child.out);
        close(child.out);
        int status = WaitFor(child.pid);
        ASSERT_TRUE(WIFEXITED(status)) << out;
        EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal) << out;
        EXPECT_NE(out.find(c.name), std::string::npos) << out;
        json record = StoredRecord(dir);
        ASSERT_TRUE(record.is_object()) << "the record was saved";
        EXPECT_GE(record["level"].get<int>(), 27);
        EXPECT_GT(record["isNextStr"].get<double>(), 0) << "saved after the launch stamped the day";
        for (auto& e : fs::directory_iterator(tmp)) ADD_FAILURE() << "left behind: " << e.path().filename();
        fs::remove_all(dir);
        fs::remove_all(tmp);
    }
}

// The level check keeps its scratch data folder in TMPDIR; stopped part-way by
// Ctrl-C or a TERM it ends its workers, removes the folder and says so.
TEST(RunEndings, StoppedLevelCheckLeavesNoScratchFolder) {
    for (int sig : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(sig == SIGINT ? "SIGINT" : "SIGTERM");
        fs::path tmp = TempDir("check-tmp");
        Child child = SpawnGame({"--check-levels"}, {.withStderr = true, .tmpDir = tmp});
        bool started = false;
        for (int i = 0; i < 600 && !started; ++i) {
            for (auto& e : fs::directory_iterator(tmp))
                started = started || e.path().filename().string().rfind("slotdrift-check-", 0) == 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_TRUE(started) << "the check made its scratch folder";
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the workers are busy
        kill(child.pid, sig);
        std::string out = ReadAll(child.out);
        close(child.out);
        int status = WaitFor(child.pid);
        ASSERT_TRUE(WIFEXITED(status)) << out;
        EXPECT_EQ(WEXITSTATUS(status), 128 + sig) << out;
        EXPECT_NE(out.find("stopped"), std::string::npos) << out;
        for (auto& e : fs::directory_iterator(tmp)) ADD_FAILURE() << "left behind: " << e.path().filename();
        fs::remove_all(tmp);
    }
}

// One game per data folder: a second run is told who holds it and exits 2,
// and the first run's record is exactly what the first run saved.
TEST(RunEndings, ASecondRunOnTheSameFolderIsRefused) {
    fs::path dir = TempDir("two");
    SeedRecord(dir);
    Child first = SpawnGame({"--headless", "--autoplay", "2", "--seed", "5", "--data-dir", dir.string()});
    ASSERT_TRUE(WaitForLock(dir, first.pid));
    for (const std::vector<std::string>& second :
         {std::vector<std::string>{"--headless", "--seconds", "1"}, {"--headless", "--autoplay", "1"}}) {
        std::vector<std::string> args = second;
        args.insert(args.end(), {"--data-dir", dir.string()});
        Finished r = RunToEnd(args);
        ASSERT_TRUE(WIFEXITED(r.status)) << r.out;
        EXPECT_EQ(WEXITSTATUS(r.status), 2) << r.out;
        EXPECT_NE(r.out.find("in use by process " + std::to_string(first.pid)), std::string::npos) << r.out;
    }
    std::string out = ReadAll(first.out);
    close(first.out);
    int status = WaitFor(first.pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    json summary;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] == '{') summary = json::parse(line);
    ASSERT_TRUE(summary.is_object()) << out;
    EXPECT_EQ(summary["levels_won"], 2);
    json record = StoredRecord(dir);
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record["level"], 29) << "the first run's two wins, nobody else's";
    EXPECT_EQ(summary["level"], 30);
    EXPECT_FALSE(fs::exists(dir / "autoplay-track.jsonl"));
    fs::remove_all(dir);
}

// The tools end with a message and a code of their own, never a crash or a
// signal: a reader that goes away, a level setting that is no number.
TEST(RunEndings, ToolsEndWithAMessageNotACrash) {
    {
        // `slotdrift --autoplay 5 | head -1`: the run notices, saves and ends cleanly.
        fs::path dir = TempDir("pipe");
        Child c = SpawnGame({"--headless", "--autoplay", "5", "--seed", "4", "--data-dir", dir.string()});
        char byte = 0;
        while (read(c.out, &byte, 1) == 1 && byte != '\n') {
        }
        close(c.out);
        int status = WaitFor(c.pid);
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
        EXPECT_TRUE(StoredRecord(dir).is_object()) << "saved before ending";
        fs::remove_all(dir);
    }
    for (const json& bad : {json("forty"), json(-3), json(2.5)}) {
        SCOPED_TRACE(bad.dump());
        fs::path content = ContentWithLevelCount("content", bad);
        ASSERT_FALSE(content.empty());
        fs::path dir = TempDir("badlevels");
        for (std::vector<std::string> args :
             {std::vector<std::string>{"--check-levels"},
              {"--headless", "--autoplay", "2", "--data-dir", dir.string()}}) {
            args.insert(args.end(), {"--content", content.string()});
            Finished r = RunToEnd(args);
            ASSERT_TRUE(WIFEXITED(r.status)) << args[0] << ": " << r.out;
            EXPECT_EQ(WEXITSTATUS(r.status), 1) << args[0] << ": " << r.out;
            EXPECT_NE(r.out.find("totalLevelCount"), std::string::npos) << args[0] << ": " << r.out;
        }
        fs::remove_all(dir);
        fs::remove_all(content);
    }
}
