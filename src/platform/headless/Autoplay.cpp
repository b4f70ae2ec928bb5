#include "platform/headless/Autoplay.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "app/App_61.h"
#include "app/GameDataDocument.h"
#include "economy/WZManage_61.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "gameplay/LevelRig.h"
#include "platform/headless/AutoplayAimer.h"
#include "platform/headless/AutoplayBot.h"
#include "platform/headless/GameSession.h"
#include "platform/headless/InputRecorder.h"
#include "platform/headless/QuitSignals.h"

namespace fs = std::filesystem;

uint64_t RecordDigest(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

namespace {

// Set when stdout's reader has gone (`--autoplay 5 | head -1`): SIGPIPE is
// ignored, so the write fails instead, and the run ends after saving.
bool outputClosed = false;

void Flush() {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) outputClosed = true;
}

void PrintDigest(const char* format, uint64_t digest) {
    std::printf(format, static_cast<unsigned long long>(digest));
    Flush();
}

uint64_t CurrentDigest() {
    return App_61::gameData ? RecordDigest(GameDataDocument::Write(*App_61::gameData)) : 0;
}

// The app to the background and back: the record is written there.
void SaveByPause(GameSession& session) {
    const uint64_t d = CurrentDigest();
    PrintDigest("autoplay: saving %016llx\n", d);
    session.Pause(true);
    session.Pause(false);
    PrintDigest("autoplay: saved %016llx\n", d);
}

// Resident set size of this process, in megabytes (Linux).
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return std::round(resident * (sysconf(_SC_PAGESIZE) / 1048576.0) * 10) / 10;
}

// Tracked events by name, from the record of every call that reached the host.
nlohmann::ordered_json CountEvents(const std::string& trackLog) {
    std::map<std::string, int> counts;
    std::ifstream in(trackLog);
    std::string line;
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("call", "") == "Track") ++counts[j.value("name", "")];
    }
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (auto& [name, n] : counts) out[name] = n;
    return out;
}

nlohmann::ordered_json Summary(const AutoplayBot& bot, GameSession& session, const std::string& trackLog,
                               double wall) {
    const AutoplayBot::Stats& st = bot.stats();
    const auto& d = App_61::gameData;
    nlohmann::ordered_json orders = {{"red", 0}, {"yellow", 0}, {"green", 0}, {"gray", 0}};
    static const char* names[] = {"red", "yellow", "green", "gray"};
    float pieces = 0;
    if (d) {
        for (auto& [game, list] : d->dicGameOrderData)
            for (const OrderData& o : list) {
                const int s = static_cast<int>(o.state);
                if (s >= 0 && s < 4) orders[names[s]] = orders[names[s]].get<int>() + 1;
            }
        for (auto& [title, c] : d->dicSkinCount) pieces += c.count;
    }
    nlohmann::ordered_json j;
    j["levels_won"] = st.levelsWon;
    j["crashes"] = st.crashes;
    j["retries"] = st.retries;
    // The balances as the game shows them, read back as numbers.
    j["zuanShi"] = d ? std::stod(WZManage_61::GetDiamondStr(d->zuanShi)) : 0.0;
    j["jinBi"] = d ? std::stod(WZManage_61::GetJinBiStr(d->jinBi)) : 0.0;
    j["orders"] = orders;
    j["events"] = CountEvents(trackLog);
    j["level"] = d ? d->level + 1 : 0;
    j["pieces"] = std::round(static_cast<double>(pieces) * 1000) / 1000;
    j["lucky_draws"] = st.luckyDraws;
    j["chests_opened"] = st.chestsOpened;
    j["gifts"] = st.gifts;
    j["piece_ads"] = st.pieceAds;
    j["orders_placed"] = st.ordersPlaced;
    j["ratings"] = st.ratings;
    j["launches"] = st.launches;
    j["missed_releases"] = st.misses;
    j["aim_plays"] = st.aimPlays;
    j["presses"] = st.presses;
    nlohmann::ordered_json skipped = nlohmann::ordered_json::object();
    for (auto& [step, n] : bot.Skipped()) skipped[step] = n;
    j["skipped"] = skipped;
    if (!bot.Stuck().empty()) j["stuck"] = bot.Stuck();
    j["resident_mb"] = ResidentMegabytes();
    j["frames"] = session.FramesRun();
    j["wall_seconds"] = std::round(wall * 1000) / 1000;
    j["fps"] = wall > 0 ? std::round(session.FramesRun() / wall) : 0.0;
    return j;
}

}  // namespace

int AutoplayMain(const LaunchOptions& given) {
    const auto wallStart = std::chrono::steady_clock::now();
    LaunchOptions options = given;
    options.headless = true;
    // The game's own lines stay on stderr for problems only; the bot's lines
    // and the summary go to stdout.
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);

    if (!options.dataDir.empty()) engine::Paths::SetDataDir(options.dataDir);
    // Tracked events are counted from the record of the calls that reach the
    // host; without a --track-log of the caller's, a scratch one is kept in
    // the data folder under a fixed name, so a killed run leaves one file
    // that the next run overwrites.
    const bool scratchLog = options.trackLog.empty();
    if (scratchLog && engine::Paths::EnsureDataDir())
        options.trackLog = (engine::Paths::DataDir() / "autoplay-track.jsonl").string();

    // The aimer builds levels from the scene's level settings: a broken
    // setting is a message here, before anything runs.
    {
        if (!options.contentDir.empty()) engine::Paths::SetContentRoot(options.contentDir);
        int total = 0, loop = 0;
        std::string error;
        if (!LevelRig::ReadSceneSettings(total, loop, error) || total < 1) {
            std::fprintf(stderr, "slotdrift: --autoplay: %s\n", error.empty() ? "no levels" : error.c_str());
            return 1;
        }
    }
    AutoplayAimer aimer;
    if (!aimer.Start(options)) return 1;

    std::error_code ec;
    const bool newRecord = !fs::exists(engine::Paths::DataDir() / "prefs.json", ec);

    int code = 0;
    {
        GameSession session(options);
        InputRecorder recorder;  // --record: the bot's fed input is written like a player's
        if (!recorder.Start(options, session)) return 1;
        // A new record plays on a fixed calendar. The clock is set before the
        // scene boots, so the first launch stamps its day with the run's own
        // date (and the same seed saves the same record), not the host's.
        auto recorderPrepare = session.prepareRun;
        session.prepareRun = [newRecord, recorderPrepare](engine::Engine& e) {
            if (newRecord) {
                e.wallClock.SetFixedUtcOffsetMinutes(0);
                e.wallClock.SetUtcMillis(kAutoplayStartUtcMillis);
            }
            if (recorderPrepare) recorderPrepare(e);
        };
        if (!session.Boot()) return session.LockRefused() ? 2 : 1;
        AutoplayBot bot(aimer, options.seed.value_or(0), options.autoplay);
        const float dt = 1.0f / 60.0f;
        while (!session.QuitRequested()) {
            bot.BeforeFrame();
            session.Frame(dt);
            bot.AfterFrame();
            if (std::ferror(stdout)) outputClosed = true;
            if (bot.Finished() || !bot.Stuck().empty() || QuitSignals::Caught() || outputClosed) break;
            if (bot.TakeChainEnded()) {
                SaveByPause(session);
                // Memory must stay flat over long runs: a figure every 100 levels.
                if (bot.stats().levelsWon % 100 == 0)
                    std::printf("autoplay: resident %.1f MB after %d levels\n", ResidentMegabytes(),
                                bot.stats().levelsWon);
            }
        }
        if (QuitSignals::Caught()) {
            code = QuitSignals::ExitCode();
        } else if (outputClosed) {
            code = 0;  // the reader took what it wanted; the run ends as if finished
        } else if (!bot.Stuck().empty()) {
            std::printf("autoplay: stuck: %s\n", bot.Stuck().c_str());
            code = 1;
        } else if (!bot.Finished()) {
            code = 1;  // the game quit by itself
        }
        const uint64_t d = CurrentDigest();
        PrintDigest("autoplay: saving %016llx\n", d);
        session.Quit();
        PrintDigest("autoplay: saved %016llx\n", d);
        aimer.Stop();
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        auto summary = Summary(bot, session, options.trackLog, wall);
        if (QuitSignals::Caught()) summary["stopped_by"] = QuitSignals::Name();
        std::printf("%s\n", summary.dump().c_str());
        Flush();
    }
    if (scratchLog && !options.trackLog.empty()) fs::remove(options.trackLog, ec);
    return code;
}
