/*
 * Turns a resource path into a shared Sprite, reading just enough of the picture's header to learn
 * its size. Load looks in the cache first, then checks the path, finds the file, measures it and
 * applies the optional settings file before storing the result. Failures are not stored, so a
 * later Load tries again, but a second set of paths keeps the log from repeating them. ClearCache
 * empties both.
 */
#include "engine/canvas/Sprite.h"

#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/LoadedByPath.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
std::set<std::string>& ReportedFailures() {
    static std::set<std::string> reported;
    return reported;
}
uint32_t BE32(const unsigned char* p) {
    // The first byte is widened before the shift because a byte promotes to int, where a value of
    // 128 or more shifted by 24 would not fit. Bytes 0, 0, 1, 0 give 256.
    return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}
}  // namespace

bool Sprite::ReadImageSize(const std::string& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), 24)) return false;
    if (h[0] == 0x89 && h[1] == 'P' && h[2] == 'N' && h[3] == 'G') {
        // In a PNG the header chunk comes first, which puts the width at byte 16 and the height at
        // byte 20. Sizes too big for int turn negative and fail the test below.
        width = static_cast<int>(BE32(h + 16));
        height = static_cast<int>(BE32(h + 20));
        return width > 0 && height > 0;
    }
    if (h[0] == 0xFF && h[1] == 0xD8) {
        // Walk the JPEG markers to the first start-of-frame.
        in.seekg(2);
        unsigned char m[9];
        while (in.read(reinterpret_cast<char*>(m), 4)) {
            if (m[0] != 0xFF) return false;
            int len = (m[2] << 8) | m[3];
            // C4, C8 and CC lie within the start-of-frame range but mark other segments, which
            // hold no picture size.
            bool sof = m[1] >= 0xC0 && m[1] <= 0xCF && m[1] != 0xC4 && m[1] != 0xC8 && m[1] != 0xCC;
            if (sof) {
                // The first of these five bytes is the sample precision, so height starts at m[1]
                // and width at m[3].
                if (!in.read(reinterpret_cast<char*>(m), 5)) return false;
                height = (m[1] << 8) | m[2];
                width = (m[3] << 8) | m[4];
                return width > 0 && height > 0;
            }
            if (len < 2) return false;
            // The stored length counts its own two bytes, already read: a length of 16 skips 14
            // more.
            in.seekg(len - 2, std::ios::cur);
        }
    }
    return false;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& resourcePath) {
    auto& loaded = LoadedByPath<Sprite>();
    if (auto it = loaded.find(resourcePath); it != loaded.end()) return it->second;
    auto report = [&](const std::string& what) {
        if (ReportedFailures().insert(resourcePath).second) Log::Error("Sprite: " + what);
    };
    if (!Resources::IsSafePath(resourcePath)) {
        report("refusing resource path \"" + resourcePath + "\"");
        return nullptr;
    }
    std::string file = Resources::FindFile(resourcePath, {"png", "jpg", "jpeg"});
    if (file.empty()) {
        report("no picture at \"" + resourcePath + "\"");
        return nullptr;
    }
    int w = 0, h = 0;
    if (!ReadImageSize(file, w, h)) {
        report(file + ": not a readable PNG or JPEG");
        return nullptr;
    }
    auto s = Create(resourcePath, static_cast<float>(w), static_cast<float>(h));
    s->file = file;
    std::string meta = Resources::FindFile(resourcePath, {"sprite.json"});
    if (!meta.empty()) {
        std::ifstream in(meta);
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_object() && j.contains("border") && j["border"].is_array() && j["border"].size() == 4) {
            auto& b = j["border"];
            // Non-numbers become 0 first, since get<float> would throw on them.
            for (int i = 0; i < 4; ++i)
                if (!b[i].is_number()) b[i] = 0;
            s->border = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
        } else if (!j.is_object()) {
            Log::Error("Sprite: " + meta + ": not a JSON object");
        }
        if (j.is_object() && j.contains("pixelsPerUnit") && j["pixelsPerUnit"].is_number() &&
            j["pixelsPerUnit"].get<float>() > 0)
            s->pixelsPerUnit = j["pixelsPerUnit"].get<float>();
    }
    loaded[resourcePath] = s;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(const std::string& path, float width, float height) {
    auto s = std::make_shared<Sprite>();
    s->path = path;
    // Without a slash, npos + 1 wraps to 0 and the whole path becomes the name.
    s->name = path.substr(path.find_last_of('/') + 1);
    s->rect = {0, 0, width, height};
    return s;
}

void Sprite::ClearCache() {
    LoadedByPath<Sprite>().clear();
    ReportedFailures().clear();
}

}  // namespace engine
