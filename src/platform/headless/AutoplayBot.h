#pragma once
// The autoplay bot: plays the running game as a player would, one decision
// per frame. It looks at which screens are open (by identifier), presses
// their buttons by object name, types a player ID, taps the guide's frame,
// and aims the car with the finger at a screen point and a release moment the
// aimer searched for. A screen that does not exist in this build is not an
// error: the step is skipped with one logged line, and where the game would
// otherwise wait for ever the bot takes the plain path (logged too).
//
//   bot.BeforeFrame();  session.Frame(dt);  bot.AfterFrame();
//   if (bot.TakeChainEnded()) ...;  if (bot.Finished()) ...

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "ui/UIEnums.h"

class AutoplayAimer;
class UIBase;
namespace engine {
class Button;
}

class AutoplayBot {
public:
    struct Stats {
        int levelsWon = 0;
        int crashes = 0;
        int retries = 0;   // levels built again after a crash or a stuck drive
        int launches = 0;  // releases that sent the car off
        int misses = 0;    // releases the game did not take (a screen under the finger)
        int aimPlays = 0;  // levels the aimer played out
        int presses = 0;   // buttons pressed
        int luckyDraws = 0, chestsOpened = 0, gifts = 0, pieceAds = 0, ordersPlaced = 0, ratings = 0;
    };

    AutoplayBot(AutoplayAimer& aimer, uint32_t seed, int levelsWanted);

    void BeforeFrame();
    void AfterFrame();

    // The N-th won level's reward chain is over and the next level is built.
    bool Finished() const { return finished; }
    // True once after every won level's chain has ended (before Finished).
    bool TakeChainEnded();
    // Why the bot can make no progress, or empty.
    const std::string& Stuck() const { return stuck; }

    // With false the bot answers every screen but never plays a level (the
    // benchmarks take over once the game is entered).
    bool playLevels = true;
    // A level is on screen, the game takes the finger and no screen is in the way.
    bool ReadyToPlay() const;

    const Stats& stats() const { return st; }
    // Steps skipped because their screen or part is missing, with counts.
    const std::map<std::string, int>& Skipped() const { return skipped; }

private:
    enum class AimPhase { Idle, Holding, Released };
    enum class Errand { None, Order, Pieces };

    // [SECTION] observing
    void ObserveLevel();
    void OnBuilt();
    bool BlockingScreenOpen() const;

    // [SECTION] screens: true when a screen wants the bot (acted or waiting)
    bool ActOnScreens();
    bool HandleScreen(UIBase* s);
    bool OnChooseGame(UIBase* s);
    bool OnGuide(UIBase* s);
    bool OnEnterId(UIBase* s);
    bool OnBonus(UIBase* s);
    bool OnFiveStar(UIBase* s);
    bool OnWithdraw(UIBase* s);
    bool OnSkinExchange(UIBase* s);

    // [SECTION] playing
    void ActInGame();
    bool StartErrand();
    void Aim();
    bool ResumeIfLeftPaused();
    void EnterGameWithoutLoadingScreen();

    // [SECTION] helpers
    // handled: the button is there and the bot dealt with it (tapped it, or
    // waits for it to stop moving or to come clear); tapped: the finger went down.
    struct Pressed {
        bool handled = false;
        bool tapped = false;
        explicit operator bool() const { return handled; }
    };
    // `counter` is counted up when the tap is made.
    Pressed Press(UIBase* s, const char* name, const char* what, int* counter = nullptr);
    Pressed PressFirst(UIBase* s, std::initializer_list<const char*> names, const char* what,
                       int* counter = nullptr);
    Pressed TapButton(engine::Button* b, const char* what);
    bool Tap(engine::GameObject* target, const char* what);
    void TapAt(engine::Vector2 p, const char* what);
    // Drags the list holding `b` when it is scrolled out of view.
    bool ScrollTowards(engine::Button* b);
    void Skip(const std::string& step);
    void Note(const std::string& line);
    // The open screens by name; without `all` only those over the game (not the HUD, top bar, effects).
    std::string OpenScreens(bool all) const;
    // Gives up on a level or a screen that holds the run too long (sets `stuck`).
    void CheckBounds();
    bool Locked() const;
    std::optional<engine::Vector2> FingerPixel(float uiX) const;
    bool PieceAdReady() const;

    AutoplayAimer& aimer;
    std::mt19937 rng;
    int levelsWanted;
    Stats st;
    std::map<std::string, int> skipped;
    std::string stuck;

    long frame = 0;
    int cooldown = 0;          // frames to wait after an action for the game to answer
    long lastProgress = 0;     // frame of the last action or level event
    engine::ObjectId levelId;  // the level object on screen
    int framesSinceBuild = 0;
    float buildPhase = 0;  // the physics steps' offset when the level's first frame began
    int builtLevel = -1;   // gameData.level when the level was built
    int lastState = -1;
    bool awaitingChain = false;  // a level was won; its rewards are being handed out
    bool chainEnded = false;
    bool finished = false;
    int triesOnLevel = 0;     // failed tries of the current level (picks the next aim)
    long levelSince = 0;      // frame the current level was first built
    std::string screensOpen;  // the screens over the game, and since when they are open
    long screensSince = 0;
    bool piecesDue = false;  // one piece ad is tried after every won level

    AimPhase aimPhase = AimPhase::Idle;
    int releaseFrame = 0;
    engine::Vector2 fingerPixel;
    long releasedAt = 0;
    long driveStarted = 0;

    // The button the bot is about to tap and where it was last seen.
    struct AimedButton {
        engine::ObjectId button;
        engine::Vector2 point;
        bool known = false;
        long since = 0, lastFrame = 0;
    } aimed;
    // The finger's next positions, one a frame (a tap, a drag).
    struct FingerStep {
        bool down = false;
        engine::Vector2 at;
    };
    std::deque<FingerStep> gesture;

    Errand errand = Errand::None;
    int ordersAtErrand = 0;
    long errandStarted = 0;

    engine::ObjectId chooseScreen;
    std::set<int> picksDone;
    int picksWanted = 1;
    engine::ObjectId fiveStarScreen;
    bool starPressed = false;
    engine::ObjectId enterIdScreen;
    int typingFrames = 0;
    long pausedSince = -1;
    bool resumeTried = false;
    bool enteredDirectly = false;
    bool trace = false;
};
