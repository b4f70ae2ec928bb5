/*
 * Turns a JSON font resource into an ordered list of face files and tells, for each code point,
 * which of them draws it. Load reads the resource and picks the primary, then FromFaces stores the
 * specs without opening a file. Face opens a file on its first request, and Resolve walks the
 * faces in order until one has the glyph. Loaded fonts are cached by resource path and open faces
 * by file and index, so both are shared. The vertical metrics come from face 0 alone.
 */
#include "engine/canvas/Font.h"

#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/canvas/GlyphAtlas.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/resources/LoadedByPath.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
// Faces are shared between fonts that name the same file (both resources use Noto CJK).
std::map<std::pair<std::string, int>, std::weak_ptr<FontFace>>& OpenFaces() {
    // The entries are weak, so a face closes once the last font using it is gone. The expired
    // entry stays in the map and is refilled by the next Face call with the same key.
    static std::map<std::pair<std::string, int>, std::weak_ptr<FontFace>> faces;
    return faces;
}

// Returns "" when nothing fits. An absolute path is used as it stands; a relative one must pass
// IsSafePath, and the first search folder that has it wins, so a file in Resources/Font hides a
// system file of the same name.
std::string Locate(const std::string& file) {
    namespace fs = std::filesystem;
    // With an error_code, is_regular_file answers false for a path it cannot examine instead of
    // throwing.
    std::error_code ec;
    if (fs::path(file).is_absolute()) return fs::is_regular_file(file, ec) ? file : "";
    if (!Resources::IsSafePath(file)) return "";
    for (const std::string& dir : Font::SearchFolders()) {
        fs::path p = fs::path(dir) / file;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return "";
}

// Takes a bare string or an object with a "file" string. A missing or non-integer "face" leaves
// out.index alone, which is 0 for a fresh FaceSpec.
bool ReadSpec(const nlohmann::json& j, Font::FaceSpec& out) {
    if (j.is_string()) {
        out.file = j.get<std::string>();
        return true;
    }
    if (!j.is_object() || !j.contains("file") || !j["file"].is_string()) return false;
    out.file = j["file"].get<std::string>();
    if (j.contains("face") && j["face"].is_number_integer()) out.index = j["face"].get<int>();
    return true;
}
}  // namespace

Font::~Font() = default;

std::vector<std::string> Font::SearchFolders() {
    return {(Paths::ResourcesRoot() / "Font").string(), "/usr/share/fonts/truetype/noto",
            "/usr/share/fonts/opentype/noto"};
}

// Only a finished font enters the cache, so a resource that fails is read and logged again on each
// call.
std::shared_ptr<Font> Font::Load(const std::string& resourcePath) {
    auto& loaded = LoadedByPath<Font>();
    if (auto it = loaded.find(resourcePath); it != loaded.end()) return it->second;
    std::string file = Resources::FindFile(resourcePath, {"json"});
    if (file.empty()) {
        Log::Error("Font: no font resource \"" + resourcePath + "\"");
        return nullptr;
    }
    std::ifstream in(file);
    // The last argument turns exceptions off: malformed text gives a discarded value, which is not
    // an object and so ends in the /primary error below.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    std::vector<FaceSpec> faces;
    FaceSpec primary;
    // "primary" may list alternatives: the first installed one is used (a
    // heavy display face where the system has it, a bold one otherwise).
    if (j.is_object() && j.contains("primary") && j["primary"].is_array()) {
        // Starting from the first alternative means that, when none is installed, the error still
        // names a file. An empty list becomes null, which ReadSpec refuses.
        nlohmann::json chosen = j["primary"].empty() ? nlohmann::json() : j["primary"][0];
        for (const auto& alt : j["primary"]) {
            FaceSpec s;
            if (ReadSpec(alt, s) && !Locate(s.file).empty()) {
                chosen = alt;
                break;
            }
        }
        j["primary"] = chosen;
    }
    if (!j.is_object() || !j.contains("primary") || !ReadSpec(j["primary"], primary)) {
        Log::Error("Font: " + file + " at /primary: expected { \"file\": ... }");
        return nullptr;
    }
    faces.push_back(primary);
    // A bad fallback is logged and skipped; the font still loads with the others.
    if (j.contains("fallbacks")) {
        if (!j["fallbacks"].is_array()) {
            Log::Error("Font: " + file + " at /fallbacks: expected a list");
        } else {
            for (size_t i = 0; i < j["fallbacks"].size(); ++i) {
                FaceSpec s;
                if (ReadSpec(j["fallbacks"][i], s))
                    faces.push_back(s);
                else
                    Log::Error("Font: " + file + " at /fallbacks/" + std::to_string(i) +
                               ": expected { \"file\": ... }");
            }
        }
    }
    // "Font/Normal" gives "Normal". Without a slash, npos + 1 wraps to 0 and the whole path is the
    // name.
    std::string name = j.contains("name") && j["name"].is_string()
                           ? j["name"].get<std::string>()
                           : resourcePath.substr(resourcePath.find_last_of('/') + 1);
    auto font = FromFaces(name, std::move(faces));
    // Opens the primary now, so that an unusable one fails the load; the fallbacks stay closed.
    if (!font->Face(0)) {
        Log::Error("Font: " + file + ": the primary face \"" + primary.file + "\" cannot be opened");
        return nullptr;
    }
    font->path = resourcePath;
    loaded[resourcePath] = font;
    return font;
}

std::shared_ptr<Font> Font::FromFaces(const std::string& name, std::vector<FaceSpec> faceSpecs) {
    auto f = std::make_shared<Font>();
    f->name = name;
    f->specs = std::move(faceSpecs);
    f->faces.resize(f->specs.size());
    // specs, faces and tried are indexed by the same face number and must keep equal lengths.
    f->tried.assign(f->specs.size(), false);
    return f;
}

// Drops the cache's own references only. Whoever still holds a font keeps it, and the next Load of
// that path builds a new one.
void Font::ClearCache() {
    LoadedByPath<Font>().clear();
}

FontFace* Font::Face(int index) {
    if (index < 0 || index >= FaceCount()) return nullptr;
    auto i = static_cast<size_t>(index);
    if (!tried[i]) {
        // Set before the attempt, so a missing file is searched for and logged once per font, not
        // once per character.
        tried[i] = true;
        const FaceSpec& s = specs[i];
        std::string file = Locate(s.file);
        if (file.empty()) {
            Log::Error("Font \"" + name + "\": face file \"" + s.file + "\" not found");
        } else {
            auto key = std::make_pair(file, s.index);
            faces[i] = OpenFaces()[key].lock();
            if (!faces[i]) {
                faces[i] = FontFace::Open(file, s.index);
                OpenFaces()[key] = faces[i];
            }
        }
    }
    return faces[i].get();
}

// Misses are remembered too: a code point that no face has keeps the default ref, glyph 0 of face
// 0 with found false. Looking up a rare character may open every fallback.
Font::GlyphRef Font::Resolve(char32_t cp) {
    if (auto it = resolved.find(cp); it != resolved.end()) return it->second;
    GlyphRef ref;
    for (int i = 0; i < FaceCount(); ++i) {
        FontFace* f = Face(i);
        if (!f) continue;
        if (unsigned g = f->GlyphIndex(cp)) {
            ref = {i, g, true};
            break;
        }
    }
    resolved[cp] = ref;
    return ref;
}

float Font::Ascent(float size) {
    FontFace* f = Face(0);
    return f ? f->ascender / f->unitsPerEm * size : size * 0.8f;
}

// The descender is negative in font units, hence the minus: -200 of 1000 units at size 20 gives 4
// pixels.
float Font::Descent(float size) {
    FontFace* f = Face(0);
    return f ? -f->descender / f->unitsPerEm * size : size * 0.2f;
}

float Font::LineHeight(float size) {
    FontFace* f = Face(0);
    if (!f) return size * 1.2f;
    // Subtracting the negative descender adds its depth: 800 - (-200) is 1000 units.
    float h = f->height > 0 ? f->height : f->ascender - f->descender;
    return h / f->unitsPerEm * size;
}

}  // namespace engine
