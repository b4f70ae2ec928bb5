#include "platform/headless/StateHash.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/MainManager.h"
#include "platform/headless/InputRecordingFormat.h"

namespace {

std::string PathOf(const engine::GameObject* go) {
    std::string path = go->name;
    for (const engine::GameObject* p = go->Parent(); p; p = p->Parent()) path = p->name + "/" + path;
    return path;
}

// Rounded to 1e-4 so a last-bit difference in a solver sum cannot split runs
// that a player would call the same.
std::string Rounded(float v) {
    long long units = std::llround(static_cast<double>(v) * 10000.0);
    return std::to_string(units);
}

}  // namespace

bool StateHash::IsVolatileKey(const std::string& key) {
    // The copy of a record that could not be read: kept for a support engineer,
    // never read back by the game, and its text is whatever damage the file had.
    return key == "LocalData_unreadable";
}

std::string StateHash::Text(const engine::Engine& e) {
    std::string out;
    const auto& values = engine::PlayerPrefs::Store().Values();
    auto record = values.find("LocalData");
    out += "record ";
    if (record != values.end() && std::holds_alternative<std::string>(record->second))
        out += InputRecordingFormat::Quote(std::get<std::string>(record->second));
    else
        out += "-";
    out += '\n';
    // std::map: already in key order.
    for (const auto& [key, value] : values) {
        if (key == "LocalData" || IsVolatileKey(key)) continue;
        out += "pref " + InputRecordingFormat::Quote(key);
        if (const int* i = std::get_if<int>(&value))
            out += " i " + std::to_string(*i);
        else if (const float* f = std::get_if<float>(&value))
            out += " f " + InputRecordingFormat::Number(*f);
        else
            out += " s " + InputRecordingFormat::Quote(std::get<std::string>(value));
        out += '\n';
    }

    std::vector<MainManager*> managers;
    std::vector<engine::Rigidbody*> bodies;
    for (const auto& root : e.Roots()) {
        root->GetComponentsInChildren<MainManager>(managers, true);
        root->GetComponentsInChildren<engine::Rigidbody>(bodies, true);
    }
    out += "level ";
    out += managers.empty() ? "-" : std::to_string(managers.front()->currentLevelIndex);
    out += std::string("\nstate ") + GameStateName(MainManager::GameState) + '\n';
    for (const engine::Rigidbody* rb : bodies) {
        engine::Vector3 p = rb->position();
        out += "body " + InputRecordingFormat::Quote(PathOf(rb->gameObject)) + " " + Rounded(p.x) + " " +
               Rounded(p.y) + " " + Rounded(p.z) + '\n';
    }
    return out;
}

uint64_t StateHash::Fnv1a64(const std::string& bytes) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string StateHash::Of(const engine::Engine& e) {
    char hex[24];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Fnv1a64(Text(e))));
    return hex;
}
