#pragma once
// The scripted runs behind the committed recordings, and what the replay test
// shares with them: where the recordings live and how the binary is run.

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class GameSession;
namespace engine {
class GameObject;
}

namespace replay_test {

// Plays the real game as a tester would: frames of 1/60 s, a finger on named
// buttons or at a UI-root x. Everything goes through engine::Input, so the
// recorder writes it down like a player's input.
class Player {
public:
    explicit Player(GameSession& session) : session(session) {}
    void Frames(int n);
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // Frames until `done` holds, for at most `limit` seconds; false on time-out.
    bool Until(const std::function<bool()>& done, float limit);
    // Taps the centre of the active object at `path` (a name, or names joined
    // by '/', searched anywhere in the scene); false, naming what is open, when
    // there is none.
    bool Tap(const std::string& path);
    bool TapObject(engine::GameObject* go, const std::string& label);
    bool Exists(const std::string& path) const;
    engine::GameObject* Object(const std::string& path) const;
    // The finger held at UI-root x for `hold` seconds, then lifted.
    void Aim(float uiX, float hold);
    void Note(const std::string& text);
    // The screens open now, for failure messages.
    std::string OpenScreens() const;
    std::string failure;

private:
    GameSession& session;
};

struct Scenario {
    std::string name;
    std::string about;
    // False (with player.failure set) when the game did not get where the
    // script expected.
    std::function<bool(Player&)> play;
    // Instead of a script: the autoplay bot plays `autoplayLevels` levels
    // while recording, in a data folder where it first played `levelsBefore`
    // levels unrecorded; `adjust` may then change the player's record (a
    // saved-up balance), which the recording carries in its boot state.
    int autoplayLevels = 0;
    int levelsBefore = 0;
    std::function<void(nlohmann::ordered_json& record)> adjust;
};
const std::vector<Scenario>& Scenarios();

std::filesystem::path RecordingsDir();
// name -> expected hash, from recordings/hashes.txt.
std::map<std::string, std::string> ExpectedHashes();
struct GameRun {
    int exitCode = -1;
    std::string out, err;
    // The hex after the last "state hash: ", or "".
    std::string Hash() const;
};
// The game binary with `args`, the environment additions `env` ("NAME=value").
GameRun RunGame(const std::vector<std::string>& args, const std::vector<std::string>& env = {});

// Records the named scenarios (all when empty) again and rewrites hashes.txt.
int Rerecord(const std::vector<std::string>& names);

}  // namespace replay_test
