#pragma once
// A font resource: a primary face and fallbacks, so one label can mix Latin,
// Arabic presentation forms, Thai and CJK. "Font/Normal" reads
// Resources/Font/Normal.json:
//   { "primary": { "file": "NotoSans-Regular.ttf" },
//     "fallbacks": [ { "file": "NotoSansCJK-Regular.ttc", "face": 0 }, ... ] }
// A relative file is looked up in Resources/Font/ and the system's Noto
// folders. Fallback faces open on first need: most labels never touch CJK.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct FontFace;  // FreeType face, see GlyphAtlas

class Font {
public:
    struct FaceSpec {
        std::string file;  // as written
        int index = 0;     // face in a collection (.ttc): 0 Japanese, 1 Korean for Noto CJK
    };
    struct GlyphRef {
        int face = 0;        // index into the face list
        unsigned glyph = 0;  // 0 = .notdef of the primary face
        bool found = false;
    };

    std::string name;
    std::string path;  // resource path, or "" for fonts made in code

    ~Font();
    // Cached; nullptr (logged with the file) when the resource or its primary face is unusable.
    static std::shared_ptr<Font> Load(const std::string& resourcePath);
    static std::shared_ptr<Font> FromFaces(const std::string& name, std::vector<FaceSpec> faces);
    static void ClearCache();
    // Where relative face files are looked for.
    static std::vector<std::string> SearchFolders();

    GlyphRef Resolve(char32_t codepoint);
    bool HasGlyph(char32_t codepoint) { return Resolve(codepoint).found; }
    // The opened face, or nullptr when it cannot be opened.
    FontFace* Face(int index);
    int FaceCount() const { return static_cast<int>(specs.size()); }

    // Vertical metrics of the primary face at a pixel size.
    float Ascent(float size);
    float Descent(float size);  // positive, below the baseline
    float LineHeight(float size);

private:
    std::vector<FaceSpec> specs;
    std::vector<std::shared_ptr<FontFace>> faces;
    std::vector<bool> tried;
    std::unordered_map<char32_t, GlyphRef> resolved;
};

}  // namespace engine
