// The autoplay demo as a user runs it: the game binary with --autoplay, read
// through its output and its data folder.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameDataDocument.h"
#include "platform/headless/Autoplay.h"
#include "support/ChildProcess.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using testsupport::Child;
using testsupport::ReadAll;
using testsupport::ReadUntil;

// The demo's stdout alone: its log lines go to stderr.
const testsupport::SpawnOptions kStdoutOnly = [] {
    testsupport::SpawnOptions o;
    o.withStderr = false;
    return o;
}();

testsupport::Finished RunToEnd(const std::vector<std::string>& args) {
    return testsupport::RunToEnd(args, kStdoutOnly);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// The last line is the summary.
json Summary(const std::string& out) {
    auto lines = Lines(out);
    if (lines.empty()) return {};
    return json::parse(lines.back(), nullptr, false);
}

fs::path TempDir(const std::string& name) {
    fs::path p =
        fs::temp_directory_path() / ("slotdrift-autoplay-test-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// The record as the next start would load it: "" when none was saved.
std::string StoredRecord(const fs::path& dir, std::string& problem) {
    fs::path file = dir / "prefs.json";
    if (!fs::exists(file)) return "";
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    json doc = json::parse(text.str(), nullptr, false);
    if (!doc.is_object()) {
        problem = "prefs.json is not a JSON object";
        return "";
    }
    if (doc.contains("LocalData_unreadable")) problem = "the game found its record unreadable";
    if (!doc.contains("LocalData")) return "";
    const json& v = doc["LocalData"];
    if (!v.is_object() || !v.contains("string") || !v["string"].is_string()) {
        problem = "LocalData is not a stored text";
        return "";
    }
    std::string record = v["string"];
    GameData data;
    auto result = GameDataDocument::Read(record, data);
    if (!result.valid || !result.skipped.empty())
        problem = "the stored record does not read back: " + result.error;
    return record;
}

}  // namespace

TEST(Autoplay, FirstLevelPaysTheWelcomePackAndTheTenfoldFirstDraw) {
    fs::path dir = TempDir("first");
    testsupport::Finished r =
        RunToEnd({"--headless", "--autoplay", "1", "--seed", "3", "--data-dir", dir.string()});
    ASSERT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << r.out;
    json s = Summary(r.out);
    ASSERT_TRUE(s.is_object()) << r.out;
    // 2000 welcome pack + 150 first payout x 10 (the first free roll).
    EXPECT_EQ(s["levels_won"], 1);
    EXPECT_DOUBLE_EQ(s["zuanShi"].get<double>(), 3500);
    EXPECT_EQ(s["events"]["game_success"], 1);
    EXPECT_EQ(s["events"]["gb02_aduser"], 1);
    EXPECT_TRUE(s["skipped"].empty()) << s.dump();
    // Quitting saved the record the summary describes.
    std::string problem;
    std::string record = StoredRecord(dir, problem);
    EXPECT_EQ(problem, "");
    GameData data;
    ASSERT_TRUE(GameDataDocument::Read(record, data).valid);
    EXPECT_EQ(data.level, 1);
    EXPECT_DOUBLE_EQ(data.zuanShi, 3500);
    fs::remove_all(dir);
}

TEST(Autoplay, SameSeedSameSummaryAndRecord) {
    json first, second;
    std::string records[2];
    for (json* s : {&first, &second}) {
        fs::path dir = TempDir("same");
        testsupport::Finished r =
            RunToEnd({"--headless", "--autoplay", "3", "--seed", "11", "--data-dir", dir.string()});
        ASSERT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << r.out;
        *s = Summary(r.out);
        ASSERT_TRUE(s->is_object()) << r.out;
        std::string problem;
        std::string& record = records[s == &first ? 0 : 1];
        record = StoredRecord(dir, problem);
        EXPECT_EQ(problem, "");
        // The new record's first day is the run's own date, not the host's.
        GameData data;
        ASSERT_TRUE(GameDataDocument::Read(record, data).valid);
        EXPECT_NEAR(data.isNextStr, 25569.0 + kAutoplayStartUtcMillis / 86400000.0, 1e-6);
        // Measurements of the machine, not of the game.
        s->erase("wall_seconds");
        s->erase("fps");
        s->erase("resident_mb");
        fs::remove_all(dir);
    }
    EXPECT_EQ(first["levels_won"], 3);
    EXPECT_EQ(first["events"]["extra_bonus"].get<int>(), 3) << "the third level's chests, all opened";
    EXPECT_EQ(first.dump(), second.dump());
    EXPECT_EQ(records[0], records[1]);
}

// SIGKILL at random moments of autoplay runs that save after every level, all
// on one data folder: after each kill the stored record reads back and is the
// last one announced as saved, or the one whose save was under way. CI kills
// 40 times; SLOTDRIFT_KILL_TEST_KILLS=200 runs the full count (about two
// minutes).
TEST(Autoplay, KilledAtRandomMomentsKeepsEverySavedRecord) {
    int kills = 40;
    if (const char* k = std::getenv("SLOTDRIFT_KILL_TEST_KILLS")) kills = std::max(1, std::atoi(k));
    fs::path dir = TempDir("kill");
    std::mt19937 rng(20240603);
    std::string stored;  // what the next start loads
    int savesSeen = 0, inFlight = 0;
    for (int i = 0; i < kills; ++i) {
        Child c = testsupport::SpawnGame(
            {"--headless", "--autoplay", "1000", "--seed", std::to_string(i), "--data-dir", dir.string()},
            kStdoutOnly);
        ASSERT_GT(c.pid, 0);
        // Most kills land after the run's first save (how long that takes depends
        // on how busy the machine is), at a random moment of the levels after it;
        // every fourth lands at a random moment of the start-up instead.
        std::string out;
        if (i % 4 != 0) out = ReadUntil(c.out, "autoplay: saved ", std::chrono::seconds(60));
        std::this_thread::sleep_for(std::chrono::milliseconds(rng() % 1500));
        kill(c.pid, SIGKILL);
        out += ReadAll(c.out);
        close(c.out);
        testsupport::WaitFor(c.pid);  // reaped: the kill ended it

        // What the run announced: the last completed save, and one under way.
        std::string lastSaved, underWay;
        for (const std::string& l : Lines(out)) {
            char hex[17] = {};
            if (std::sscanf(l.c_str(), "autoplay: saving %16s", hex) == 1) underWay = hex;
            if (std::sscanf(l.c_str(), "autoplay: saved %16s", hex) == 1) {
                lastSaved = hex;
                underWay.clear();
                ++savesSeen;
            }
        }
        std::string problem;
        std::string now = StoredRecord(dir, problem);
        ASSERT_EQ(problem, "") << "after kill " << i;
        auto hex = [](const std::string& text) {
            char d[17];
            std::snprintf(d, sizeof d, "%016llx", static_cast<unsigned long long>(RecordDigest(text)));
            return std::string(d);
        };
        const std::string digest = hex(now);
        if (!underWay.empty() && digest == underWay) {
            ++inFlight;
        } else if (!lastSaved.empty()) {
            ASSERT_EQ(digest, lastSaved) << "kill " << i << ": the last saved record was lost";
        } else {
            // Nothing saved in this run: the record is the one it started from.
            ASSERT_EQ(digest, hex(stored)) << "kill " << i << ": the record changed without a save";
        }
        stored = now;
    }
    std::printf("%d kills, %d saves completed before a kill, %d kills during a save\n", kills, savesSeen,
                inFlight);
    RecordProperty("saves_seen", savesSeen);
    RecordProperty("kills_during_a_save", inFlight);
    EXPECT_GT(savesSeen, 0);
    // The next start loads what is there and plays on.
    testsupport::Finished r =
        RunToEnd({"--headless", "--autoplay", "1", "--seed", "99", "--data-dir", dir.string()});
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << r.out;
    fs::remove_all(dir);
}
