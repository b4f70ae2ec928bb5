// Every picture the game names exists. The catalogue (tools/art/catalog.json)
// is the one list of pictures: each entry must have its SVG and must have been
// rendered at its catalogue size, and every picture that a template, the
// economy table or the game code names must be an entry, so a screen naming a
// picture nobody drew fails here instead of drawing a white box.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Paths.h"
#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

const fs::path kSource = SLOTDRIFT_SOURCE_DIR;

struct Entry {
    std::string svg;
    int width = 0;
    int height = 0;
    std::vector<double> border;  // left, bottom, right, top; empty when not sliced
};

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Width and height from a PNG's IHDR chunk; false when the file is not a PNG.
bool PngSize(const fs::path& file, int& w, int& h) {
    std::ifstream in(file, std::ios::binary);
    unsigned char b[24];
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(sig, sig + 8, b) || std::string(reinterpret_cast<char*>(b + 12), 4) != "IHDR")
        return false;
    auto be32 = [](const unsigned char* p) {
        return static_cast<int>((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) |
                                p[3]);
    };
    w = be32(b + 16);
    h = be32(b + 20);
    return true;
}

class ArtCatalogTest : public ::testing::Test {
protected:
    static std::map<std::string, Entry> catalogue;
    static std::string loadError;

    static void SetUpTestSuite() {
        engine::Paths::SetContentRoot(kSource / "content");
        json doc = json::parse(ReadText(kSource / "tools/art/catalog.json"), nullptr, false);
        if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) {
            loadError = "tools/art/catalog.json is not an object with \"sprites\"";
            return;
        }
        for (auto& [path, e] : doc["sprites"].items()) {
            Entry entry;
            if (e.contains("svg") && e["svg"].is_string()) entry.svg = e["svg"];
            if (e.contains("size") && e["size"].is_array() && e["size"].size() == 2 &&
                e["size"][0].is_number_integer() && e["size"][1].is_number_integer()) {
                entry.width = e["size"][0];
                entry.height = e["size"][1];
            }
            if (e.contains("border") && e["border"].is_array())
                for (auto& b : e["border"]) entry.border.push_back(b.is_number() ? b.get<double>() : -1);
            catalogue[path] = entry;
        }
    }

    void SetUp() override { ASSERT_TRUE(loadError.empty()) << loadError; }

    static bool Known(const std::string& path) { return catalogue.count(path) > 0; }
};

std::map<std::string, Entry> ArtCatalogTest::catalogue;
std::string ArtCatalogTest::loadError;

TEST_F(ArtCatalogTest, EveryEntryHasAnSvgOfItsSizeAndASaneBorder) {
    ASSERT_FALSE(catalogue.empty());
    std::regex svgTag(R"re(<svg\b[^>]*\bwidth="(\d+)"[^>]*\bheight="(\d+)")re");
    for (auto& [path, e] : catalogue) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(engine::Resources::IsSafePath(path));
        ASSERT_GT(e.width, 0) << "size must be two positive whole numbers";
        ASSERT_GT(e.height, 0);
        ASSERT_TRUE(fs::is_regular_file(kSource / e.svg)) << e.svg << " is missing";
        // An SVG drawn for another canvas would be stretched out of shape by
        // rsvg-convert -w -h, so its own size must be the catalogue's.
        std::smatch m;
        std::string text = ReadText(kSource / e.svg);
        ASSERT_TRUE(std::regex_search(text, m, svgTag)) << e.svg << " has no width and height";
        EXPECT_EQ(std::stoi(m[1]), e.width) << e.svg;
        EXPECT_EQ(std::stoi(m[2]), e.height) << e.svg;
        if (!e.border.empty()) {
            ASSERT_EQ(e.border.size(), 4u) << "border is [left, bottom, right, top]";
            for (double b : e.border) EXPECT_GE(b, 0);
            // Something must be left in the middle to stretch.
            EXPECT_LT(e.border[0] + e.border[2], e.width);
            EXPECT_LT(e.border[1] + e.border[3], e.height);
        }
    }
}

TEST_F(ArtCatalogTest, EveryEntryWasRenderedAtItsCatalogueSize) {
    for (auto& [path, e] : catalogue) {
        SCOPED_TRACE(path);
        // The engine's own lookup, so a picture the test finds is one the game finds.
        std::string png = engine::Resources::FindFile(path, {"png"});
        ASSERT_FALSE(png.empty()) << "no content/Resources/" << path << ".png: build the art target";
        int w = 0, h = 0;
        ASSERT_TRUE(PngSize(png, w, h)) << png << " is not a PNG";
        EXPECT_EQ(w, e.width) << png;
        EXPECT_EQ(h, e.height) << png;
        std::string meta = engine::Resources::FindFile(path, {"sprite.json"});
        if (e.border.empty()) {
            EXPECT_TRUE(meta.empty()) << meta << " slices a picture the catalogue does not";
            continue;
        }
        ASSERT_FALSE(meta.empty()) << "no border file for a 9-slice picture";
        json j = json::parse(ReadText(meta), nullptr, false);
        ASSERT_TRUE(j.is_object() && j.contains("border")) << meta;
        EXPECT_EQ(j["border"].get<std::vector<double>>(), e.border) << meta;
    }
}

// Picture names inside one template: sprite fields of images, texture fields
// of raw images, option images of drop-downs, and any other text that is a
// whole path under UIRes/ (a screen field naming a picture). "@..." values are
// references to objects, and paths ending in "/" are folders code appends to.
void CollectPictures(const json& j, const std::string& key, const std::string& where,
                     std::vector<std::pair<std::string, std::string>>& out) {
    if (j.is_object()) {
        for (auto& [k, v] : j.items()) CollectPictures(v, k, where + "/" + k, out);
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i)
            CollectPictures(j[i], key, where + "/" + std::to_string(i), out);
    } else if (j.is_string()) {
        const std::string& v = j.get_ref<const std::string&>();
        if (v.empty() || v[0] == '@' || v.back() == '/') return;
        bool pictureField = key == "sprite" || key == "texture" || key == "image";
        if (pictureField || v.rfind("UIRes/", 0) == 0) out.emplace_back(v, where);
    }
}

TEST_F(ArtCatalogTest, EveryPictureATemplateNamesIsInTheCatalogue) {
    int templates = 0;
    for (const char* folder : {"content/Resources", "content/Bundles", "content/Scenes"}) {
        if (!fs::is_directory(kSource / folder)) continue;
        for (auto& f : fs::recursive_directory_iterator(kSource / folder)) {
            std::string name = f.path().filename().string();
            if (!f.is_regular_file() || f.path().extension() != ".json" || name.ends_with(".sprite.json"))
                continue;
            std::string rel = fs::relative(f.path(), kSource).string();
            json j = json::parse(ReadText(f.path()), nullptr, false);
            if (j.is_discarded()) {
                ADD_FAILURE() << rel << ": not valid JSON";
                continue;
            }
            ++templates;
            std::vector<std::pair<std::string, std::string>> pictures;
            CollectPictures(j, "", "", pictures);
            for (auto& [picture, where] : pictures)
                EXPECT_TRUE(Known(picture)) << rel << " at " << where << " names the picture \"" << picture
                                            << "\", which is not in tools/art/catalog.json";
        }
    }
    EXPECT_GT(templates, 0);
}

TEST_F(ArtCatalogTest, EveryPictureTheEconomyTableNamesIsInTheCatalogue) {
    fs::path file = kSource / "content/StreamingAssets/myUISJson.json";
    if (!fs::exists(file)) GTEST_SKIP() << "no myUISJson.json yet";
    json doc = json::parse(ReadText(file), nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << "myUISJson.json is not valid JSON";
    // Field -> folder the screens put in front of it.
    const std::vector<std::pair<std::string, std::string>> gameFields = {
        {"img", "UIRes/WZRes/"},
        {"btnImgS", "UIRes/WZRes/"},
        {"btnImgB", "UIRes/WZRes/"},
        {"chooseGameImg", "UIRes/WZRes/UiChooseGame/"},
        {"moneyImgS", "UIRes/WZRes/money/"},
        {"moneyImgBig", "UIRes/WZRes/money/"},
        {"tiXianIcon", "UIRes/WZRes/tiXian/"},
        {"tiXianIconB", "UIRes/WZRes/tiXian/"},
    };
    const std::vector<std::pair<std::string, std::string>> itemFields = {
        {"img", "UIRes/WZRes/skin/"},
        {"piecesImg", "UIRes/WZRes/pieces/"},
    };
    auto check = [&](const char* table, const std::vector<std::pair<std::string, std::string>>& fields) {
        if (!doc.contains(table) || !doc[table].is_object()) return 0;
        int n = 0;
        for (auto& [key, record] : doc[table].items())
            for (auto& [field, folder] : fields) {
                if (!record.contains(field) || !record[field].is_string()) continue;
                std::string path = folder + record[field].get<std::string>();
                ++n;
                EXPECT_TRUE(Known(path))
                    << "myUISJson.json " << table << "[\"" << key << "\"]." << field
                    << " names the picture \"" << path << "\", which is not in the catalogue";
            }
        return n;
    };
    EXPECT_GT(check("SkinExchange", gameFields) + check("SkinExchangeChild", itemFields), 0);
}

TEST_F(ArtCatalogTest, EveryPictureTheCodeNamesIsInTheCatalogue) {
    // The lucky draw builds "UIRes/chouJiang/x" + the multiplier's text.
    for (const char* m : {"1.1", "1.5", "2", "2.5", "3", "4", "5", "7", "10"})
        EXPECT_TRUE(Known(std::string("UIRes/chouJiang/x") + m)) << "x" << m;
    // Whole picture paths written into the game's sources.
    std::regex literal(R"re("(UIRes/[A-Za-z0-9_./]*[A-Za-z0-9_])")re");
    for (auto& f : fs::recursive_directory_iterator(kSource / "src")) {
        auto ext = f.path().extension();
        if (!f.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::string text = ReadText(f.path());
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
            EXPECT_TRUE(Known((*it)[1]))
                << fs::relative(f.path(), kSource).string() << " names the picture \"" << (*it)[1]
                << "\", which is not in tools/art/catalog.json";
    }
}

}  // namespace
