#pragma once
// The game booted from the shipped content for a benchmark: a scratch data
// folder, and a new player walked through consent, game choice, welcome pack
// and guide by the autoplay bot until the first level is on screen.

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "audio/AudioMgr.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "events/EventMgr.h"
#include "gameplay/LevelHooks.h"
#include "gameplay/MainManager.h"
#include "gameplay/ScreenLookup.h"
#include "platform/headless/AutoplayAimer.h"
#include "platform/headless/AutoplayBot.h"
#include "platform/headless/GameSession.h"

namespace benchgame {

namespace fs = std::filesystem;

inline constexpr float kDt = 1 / 60.f;
// The busiest level, zero-based: Level20.
inline constexpr int kBusiestLevel = 19;

inline fs::path FreshDir(const char* name) {
    static int n = 0;
    fs::path p = fs::temp_directory_path() / ("slotdrift-bench-" + std::string(name) + "-" +
                                              std::to_string(getpid()) + "-" + std::to_string(n++));
    fs::remove_all(p);
    return p;
}

inline void ResetStatics() {
    engine::Input::Reset();
    MainManager::ResetForNewEngine();
    AudioMgr::ResetForNewEngine();
    LevelHooks::ResetForTests();
    EventMgr::ResetForTests();
}

// A booted game whose new player has gone through consent, game choice,
// welcome pack and guide, with the first level on screen.
struct EnteredGame {
    fs::path dir = FreshDir("game");
    LaunchOptions options;
    std::unique_ptr<GameSession> session;
    AutoplayAimer aimer;  // not started: this bot plays no level
    std::unique_ptr<AutoplayBot> bot;
    bool ok = false;

    EnteredGame() {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        ResetStatics();
        options.headless = true;
        options.dataDir = dir.string();
        options.seed = 1;
        session = std::make_unique<GameSession>(options);
        if (!session->Boot()) return;
        bot = std::make_unique<AutoplayBot>(aimer, 1, 1);
        bot->playLevels = false;
        for (int i = 0; i < 120 * 60; ++i) {
            Frame();
            if (bot->ReadyToPlay() && ScreenLookup::OpenBase(EUITYPE::UIGameTop_61)) {
                ok = true;
                break;
            }
        }
    }
    ~EnteredGame() {
        bot.reset();
        session.reset();
        ResetStatics();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Frame() {
        bot->BeforeFrame();
        session->Frame(kDt);
        bot->AfterFrame();
    }
};

}  // namespace benchgame
