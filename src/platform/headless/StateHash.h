#pragma once
// A fingerprint of how a run turned out: what the player keeps (the stored
// record and the preference store), where the game stands (level on screen,
// gameplay state) and where every physics body came to rest. Two runs with
// the same hash ended the same way; the replay test compares it with a
// committed value.

#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

class StateHash {
public:
    // The text the hash is taken over, one item a line (read it to see what
    // differs between two runs).
    static std::string Text(const engine::Engine& engine);
    // FNV-1a 64 of Text, as 16 hex digits.
    static std::string Of(const engine::Engine& engine);
    static uint64_t Fnv1a64(const std::string& bytes);
    // Preference keys left out: true for a key whose value says nothing about
    // how the game was played.
    static bool IsVolatileKey(const std::string& key);
};
