/*
 * Plays set runs of the game and turns them into recordings with the hash each one ends in. A
 * Player feeds finger input to a session and steps its frames; the helpers above it wait for a
 * screen or state and leave a reason in the player's failure text when it does not come. Rerecord
 * takes the chosen scenarios one by one, writes each to a new file, replays that through the game
 * binary, and puts it in place of the old one only when both ends agree. The tests use the same
 * RunGame and ExpectedHashes, so they read what Rerecord wrote.
 */
#include "Scenarios.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/canvas/RectTransform.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "gameplay/GameState.h"
#include "gameplay/MainManager.h"
#include "platform/headless/GameSession.h"
#include "platform/headless/InputRecorder.h"
#include "platform/headless/LaunchOptions.h"
#include "platform/headless/ScreenProbe.h"
#include "ui/UIManager.h"

namespace replay_test {

namespace {

engine::GameObject* Find(const std::string& path) {
    return ScreenProbe::FindActive(path);
}

GameState State() {
    return MainManager::GameState;
}

// Level 1 as the gameplay tests know it: round the cone ahead into the slot
// behind it; the cone straight ahead.
constexpr float kLevel1WinX = 100, kLevel1WinHold = 1 / 60.f;
constexpr float kLevel1CrashX = 0;

}  // namespace

// [SECTION] Player

void Player::Frames(int n) {
    // A fixed step, not measured time, so a script gives the same frames on a slow machine. Once
    // the game has asked to quit, no more frames are run.
    for (int i = 0; i < n && !session.QuitRequested(); ++i) session.Frame(1.0f / 60.0f);
}

// The limit is in game seconds: 8 means up to 480 rounds of one check and one frame. A condition
// that already holds costs no frame.
bool Player::Until(const std::function<bool()>& done, float limit) {
    for (int i = 0; i < limit * 60; ++i) {
        if (done()) return true;
        Frames(1);
    }
    // The last frame may have been the one that brought it about, so look once more.
    return done();
}

bool Player::Exists(const std::string& path) const {
    return Find(path) != nullptr;
}

bool Player::Tap(const std::string& path) {
    engine::GameObject* go = Find(path);
    // An object without a RectTransform is refused as well, since the tap is meant for the
    // interface.
    if (!go || !go->transformAs<engine::RectTransform>()) {
        failure = "no active UI object \"" + path + "\"; open: " + OpenScreens();
        return false;
    }
    return TapObject(go, path);
}

bool Player::TapObject(engine::GameObject* go, const std::string& label) {
    const auto at = ScreenProbe::CentrePixel(go);
    if (!at) return false;
    Note("tap " + label);

    // Finger down and finger up each get a frame of their own, so the game sees the press before
    // the release. A tap thus takes two frames.
    engine::Input::FeedPointer(true, *at);
    Frames(1);
    engine::Input::FeedPointer(false, *at);
    Frames(1);
    return true;
}

engine::GameObject* Player::Object(const std::string& path) const {
    return Find(path);
}

void Player::Aim(float uiX, float hold) {
    // Worked out once, so the finger stays on one pixel even if the view moves during the hold.
    const engine::Vector2 at = ScreenProbe::AimPixel(uiX);
    Note("aim at " + std::to_string(uiX) + " for " + std::to_string(hold) + " s");
    // Rounds to the nearest frame and never below one: a hold of 1/60 s gives 1, 0.1 s gives 6,
    // and 0 still gives 1, so there is always a press to release.
    const int frames = std::max(1, static_cast<int>(hold * 60 + 0.5f));
    for (int i = 0; i < frames; ++i) {
        engine::Input::FeedPointer(true, at);
        Frames(1);
    }
    engine::Input::FeedPointer(false, at);
    Frames(1);
}

// Leaves a remark in the recording to make it readable. Without a running recorder it does
// nothing, so a Player can also be used for unrecorded play.
void Player::Note(const std::string& text) {
    if (InputRecorder* r = InputRecorder::Current()) r->Comment(text);
}

// Names the visible screens from the main level up to the pop-ups. It is used in failure messages,
// where the open screen usually tells what blocked the script.
std::string Player::OpenScreens() const {
    std::string out;
    UIManager* ui = UIManager::Instance();
    if (!ui) return "(no UI manager)";
    for (auto level : {EUILEVELTYPE::Main, EUILEVELTYPE::Middle, EUILEVELTYPE::Tip, EUILEVELTYPE::Pop})
        for (UIBase* s : ui->VisibleList(level)) out += (out.empty() ? "" : ", ") + s->gameObject->name;
    return out.empty() ? "(none)" : out;
}

// [SECTION] the scripted runs

namespace {

// Returns false so that a step can fail and give its reason in one return statement.
bool Fail(Player& p, const std::string& why) {
    p.failure = why + " (open: " + p.OpenScreens() + ", state " + GameStateName(State()) + ")";
    return false;
}

// The default limit of 15 s stands here and must not be repeated at the definition below; C++
// allows it once.
bool WaitTap(Player& p, const std::string& path, float limit = 15);

// Frames until the level stands ready to aim, answering the pop-ups that a
// new player meets on the way (the diamond reward is claimed).
bool LevelReady(Player& p) {
    // Counts rounds, not time: a round without a pop-up is one frame, but one that answers a
    // pop-up also runs its waiting and tapping, so the whole can last longer than 30 s.
    for (int i = 0; i < 30 * 60; ++i) {
        // Checked before the pop-ups, so nothing more is tapped once the level is ready. The state
        // alone is not enough: the level object must exist too.
        if (State() == GameState::Start && MainManager::Instance() &&
            MainManager::Instance()->_currentLevelObj.Get())
            return true;
        if (p.Exists("UIDiamond_61/Panel/btnClaim")) {
            p.Seconds(1.3f);
            // The button can vanish during the wait. Looking again avoids a tap that would leave a
            // misleading failure text behind.
            if (p.Exists("UIDiamond_61/Panel/btnClaim")) p.Tap("UIDiamond_61/Panel/btnClaim");
        }
        // The guide lifts the control it points at under its Content: press that.
        if (engine::GameObject* content = p.Object("UIGuide_61/Content");
            content && !content->Children().empty()) {
            p.Seconds(1.3f);
            // The frames just run may have removed the object or emptied it, so the pointer from
            // before the wait must not be used again.
            content = p.Object("UIGuide_61/Content");
            if (content && !content->Children().empty())
                p.TapObject(content->Children().front().get(),
                            "the guide's target " + content->Children().front()->name);
        }
        p.Frames(1);
    }
    return Fail(p, "no level became ready to aim");
}

bool WaitTap(Player& p, const std::string& path, float limit) {
    if (!p.Until([&] { return p.Exists(path); }, limit)) return Fail(p, "\"" + path + "\" never appeared");
    // As a player would: the pop-up finishes opening first (some show their
    // buttons only after a moment).
    p.Seconds(1.3f);
    // Normally true at once and then free of cost. If the button is hidden for a moment while the
    // pop-up opens, this waits for it again.
    if (!p.Until([&] { return p.Exists(path); }, limit)) return Fail(p, "\"" + path + "\" went away");
    return p.Tap(path);
}

// From the loading screen to the first level: the consent line left ticked,
// the first game chosen.
bool EnterGame(Player& p) {
    // The chain stops at the first step that fails, and that step's reason is the one reported.
    return WaitTap(p, "Game1/choose/btnGameType") && WaitTap(p, "btnContent/btnSunmit") && LevelReady(p);
}

// The aim includes the release, so the wait of up to 8 s covers the drive that follows it.
bool AimUntil(Player& p, float x, GameState outcome) {
    p.Aim(x, kLevel1WinHold);
    if (!p.Until([&] { return State() == outcome; }, 8))
        return Fail(
            p, std::string("the aim at ") + std::to_string(x) + " did not end in " + GameStateName(outcome));
    return true;
}

// Sets no autoplay levels; Rerecord goes by that number when it chooses between the play function
// and the bot.
Scenario Scripted(std::string name, std::string about, std::function<bool(Player&)> play) {
    Scenario sc;
    sc.name = std::move(name);
    sc.about = std::move(about);
    sc.play = std::move(play);
    return sc;
}

// The bot first plays levelsBefore levels without recording, then adjust may edit the stored
// record, then levels more are recorded. With 2 before and 1 recorded, the file holds level 3
// alone.
Scenario ByTheBot(std::string name, std::string about, int levels, int levelsBefore,
                  std::function<void(nlohmann::ordered_json&)> adjust = {}) {
    Scenario sc;
    sc.name = std::move(name);
    sc.about = std::move(about);
    sc.autoplayLevels = levels;
    sc.levelsBefore = levelsBefore;
    sc.adjust = std::move(adjust);
    return sc;
}

}  // namespace

const std::vector<Scenario>& Scenarios() {
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid. A name is also the recording's file name and its key in hashes.txt, so renaming one
    // means recording it again.
    static const std::vector<Scenario> all = {
        Scripted(
            "first-launch",
            "a first launch: consent unticked then given in the pop-up, the first game chosen, the guided "
            "first level won",
            [](Player& p) {
                if (!WaitTap(p, "UILoading_61/agreeNode/btnAgree", 3)) return false;
                if (!WaitTap(p, "UIAgree_61/Panel/btnYes")) return false;
                if (!EnterGame(p)) return false;
                p.Seconds(1);
                if (!AimUntil(p, kLevel1WinX, GameState::Success)) return false;
                // Plays on after the win, so the recording and its hash also cover what the game
                // does right after it.
                p.Seconds(2);
                return true;
            }),
        Scripted("level-won-after-crash", "level 1: an aim that crashes, the retry, then an aim that parks",
                 [](Player& p) {
                     if (!EnterGame(p)) return false;
                     p.Seconds(1);
                     if (!AimUntil(p, kLevel1CrashX, GameState::Fail)) return false;
                     if (!WaitTap(p, "RetryPanel/Panel/retryBtn")) return false;
                     // The retry has to bring the state back to Start first; an aim made earlier
                     // could fall into the failed level.
                     if (!LevelReady(p)) return false;
                     p.Seconds(1);
                     if (!AimUntil(p, kLevel1WinX, GameState::Success)) return false;
                     p.Seconds(2);
                     return true;
                 }),
        // The third won level fills the chest bar: the lucky draw after the
        // level, then the chest screen with its free and its ad chests.
        ByTheBot("lucky-draw-and-a-chest", "level 3 won by the bot: the lucky draw, then the three chests", 1,
                 2),
        // A player who has saved up a diamond redeem's price places the order
        // from the top bar, then plays on.
        ByTheBot("redeem-order-placed",
                 "a player with 10000 diamonds: the redeem list, a diamond order, then level 2", 1, 1,
                 [](nlohmann::ordered_json& record) { record["zuanShi"] = 10000.0; }),
    };
    return all;
}

// [SECTION] recordings and the binary

std::filesystem::path RecordingsDir() {
    return std::filesystem::path(SLOTDRIFT_TEST_DIR) / "recordings";
}

std::map<std::string, std::string> ExpectedHashes() {
    // Sorted by name, which also fixes the order in which Rerecord writes the file back. A missing
    // file gives an empty map.
    std::map<std::string, std::string> out;
    std::ifstream in(RecordingsDir() / "hashes.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name, hash;
        // A line with fewer than two words is skipped; if a name is listed twice, the later hash
        // wins.
        if (words >> name >> hash) out[name] = hash;
    }
    return out;
}

std::string GameRun::Hash() const {
    const std::string tag = "state hash: ";
    // Searches from the back, so the last hash printed counts. Output without one gives an empty
    // string, which callers must tell apart from a hash.
    size_t at = out.rfind(tag);
    if (at == std::string::npos) return "";
    size_t end = out.find('\n', at);
    return out.substr(at + tag.size(), end == std::string::npos ? std::string::npos : end - at - tag.size());
}

GameRun RunGame(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    // The process id and this counter together give each call its own error file, within a process
    // and across several.
    static int serial = 0;
    const auto errFile =
        std::filesystem::temp_directory_path() /
        ("slotdrift-replay-test-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
    std::string cmd;
    // A NAME=value ahead of the command sets the variable for that command alone and leaves this
    // process's environment as it is.
    for (const auto& e : env) cmd += e + " ";
    cmd += SLOTDRIFT_BINARY;
    for (const auto& a : args) cmd += " '" + a + "'";
    // popen hands back one stream only. The errors go to a file, so the two texts stay apart and
    // neither has to be drained while the other is read.
    cmd += " 2>'" + errFile.string() + "'";
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    // Waits for the command to end, so its error file is complete when it is read below.
    const int status = pclose(p);
    // pclose gives a wait status, not the exit code: a command that exits with 2 comes back as 512
    // and is decoded here. An end by a signal becomes -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    std::ostringstream text;
    text << err.rdbuf();
    r.err = text.str();
    std::filesystem::remove(errFile);
    return r;
}

namespace {

// In a child process: every run starts from a fresh process, as the replay does.
bool RecordOne(const Scenario& sc, const std::filesystem::path& file) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    const auto data =
        std::filesystem::temp_directory_path() / ("slotdrift-rerecord-" + std::to_string(getpid()));
    std::filesystem::remove_all(data);
    LaunchOptions o;
    o.headless = true;
    o.seed = 20261222;
    o.dataDir = data.string();
    o.record = file.string();
    bool ok = false;
    {
        // The block ends the recorder and the session before their data folder is deleted below.
        GameSession session(o);
        InputRecorder recorder;
        if (recorder.Start(o, session) && session.Boot()) {
            recorder.Comment(sc.about);
            Player player(session);
            ok = sc.play(player);
            if (!ok) std::fprintf(stderr, "%s: %s\n", sc.name.c_str(), player.failure.c_str());
            // Also after a failed script, so that the session is closed in the normal way;
            // Rerecord then throws the file away.
            session.Quit();
        }
    }
    std::filesystem::remove_all(data);
    return ok;
}

// The bot's runs go through the binary, as a tester's --autoplay --record would.
bool RecordAutoplay(const Scenario& sc, const std::filesystem::path& file) {
    const auto data =
        std::filesystem::temp_directory_path() / ("slotdrift-rerecord-" + std::to_string(getpid()));
    // Bot runs are not forked, so they share this process id and thus the folder name. Each must
    // start without the store of the one before.
    std::filesystem::remove_all(data);
    const std::string seed = "20261222";
    // The returns below go through this, so the folder is removed on failure as well as on
    // success.
    auto done = [&](bool ok) {
        std::filesystem::remove_all(data);
        return ok;
    };
    if (sc.levelsBefore > 0) {
        // Played without --record: it only leaves its store in the data folder, from which the
        // recorded run then starts.
        GameRun before = RunGame({"--headless", "--autoplay", std::to_string(sc.levelsBefore), "--seed", seed,
                                  "--data-dir", data.string()});
        if (before.exitCode != 0) {
            std::fprintf(stderr, "%s: the run before the recording failed:\n%s%s", sc.name.c_str(),
                         before.out.c_str(), before.err.c_str());
            return done(false);
        }
    }
    if (sc.adjust) {
        const auto prefsFile = data / "prefs.json";
        std::ifstream in(prefsFile);
        // With exceptions turned off, broken or missing text gives a discarded value, which is not
        // an object and is caught by the next check.
        auto prefs = nlohmann::ordered_json::parse(in, nullptr, false);
        if (!prefs.is_object() || !prefs.contains("LocalData")) {
            std::fprintf(stderr, "%s: no record in %s to adjust\n", sc.name.c_str(), prefsFile.c_str());
            return done(false);
        }
        // The record is JSON text kept as a string inside the outer JSON, so it is parsed a second
        // time here and turned back into text after the change.
        auto record = nlohmann::ordered_json::parse(prefs["LocalData"].value("string", ""));
        sc.adjust(record);
        prefs["LocalData"]["string"] = record.dump();
        in.close();
        std::ofstream(prefsFile) << prefs.dump();
    }
    GameRun r = RunGame({"--headless", "--autoplay", std::to_string(sc.autoplayLevels), "--seed", seed,
                         "--data-dir", data.string(), "--record", file.string()});
    if (r.exitCode != 0) {
        std::fprintf(stderr, "%s: the recorded run failed:\n%s%s", sc.name.c_str(), r.out.c_str(),
                     r.err.c_str());
        return done(false);
    }
    // What the run is about, as the first line after the header.
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    std::string t = text.str();
    // The format line has to stay first, or the file would no longer be taken for a recording. The
    // remark therefore goes right behind the first line break.
    const size_t first = t.find('\n');
    if (first != std::string::npos) t.insert(first + 1, "# " + sc.about + "\n");
    in.close();
    std::ofstream(file, std::ios::binary) << t;
    return done(true);
}

// Gives the hash from the last "end " line, without those four characters, or an empty string when
// the recording was cut off before it.
std::string EndLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line))
        if (line.rfind("end ", 0) == 0) last = line.substr(4);
    return last;
}

}  // namespace

int Rerecord(const std::vector<std::string>& names) {
    // Starts from the present hashes, so scenarios that are not chosen, or that fail, keep theirs.
    auto hashes = ExpectedHashes();
    int failures = 0;
    for (const Scenario& sc : Scenarios()) {
        if (!names.empty() && std::find(names.begin(), names.end(), sc.name) == names.end()) continue;
        const auto file = RecordingsDir() / (sc.name + ".sdrec");
        // Next to the old file, so the rename below stays within one folder and replaces the
        // recording in a single step.
        auto fresh = file;
        fresh += ".new";
        bool recorded = false;
        if (sc.autoplayLevels > 0) {
            recorded = RecordAutoplay(sc, fresh);
        } else {
            // The child gets a copy of the output buffers; text still waiting in them could be
            // printed twice.
            std::fflush(nullptr);
            const pid_t pid = fork();
            // _exit leaves out the exit handlers and static destructors, which belong to the
            // parent. The exit code carries the result across.
            if (pid == 0) _exit(RecordOne(sc, fresh) ? 0 : 1);
            int status = 0;
            waitpid(pid, &status, 0);
            recorded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        if (!recorded) {
            std::fprintf(stderr, "%s: the scripted run failed; the old recording stays\n", sc.name.c_str());
            std::filesystem::remove(fresh);
            ++failures;
            continue;
        }
        const GameRun r = RunGame({"--headless", "--replay", fresh.string()});
        // Two missing hashes would be equal, so an empty one is ruled out first.
        if (r.Hash().empty() || r.Hash() != EndLine(fresh)) {
            std::fprintf(stderr, "%s: the replay ended in %s, the recorded run in %s: not reproducible\n%s",
                         sc.name.c_str(), r.Hash().c_str(), EndLine(fresh).c_str(), r.err.c_str());
            std::filesystem::remove(fresh);
            ++failures;
            continue;
        }
        std::filesystem::rename(fresh, file);
        hashes[sc.name] = r.Hash();
        std::printf("%-24s %s\n", sc.name.c_str(), r.Hash().c_str());
    }
    // Opening it empties the file, so the whole map is written, including entries this call did
    // not touch.
    std::ofstream out(RecordingsDir() / "hashes.txt");
    out << "# recording  state hash at its end (test_replay --rerecord writes this file)\n";
    for (const auto& [name, hash] : hashes) out << name << " " << hash << "\n";
    return failures == 0 ? 0 : 1;
}

}  // namespace replay_test
