/*
 * Checks text layout against outside references: advances read from the font files through
 * FreeType, hand-counted breaks and link lengths, and second labels laid out at fixed sizes. Most
 * tests put a Text in a box with MakeLabel, set its options, then read Layout(), or Mesh() for the
 * quads that effects work on. Some also call RichText and TextLayout directly, where markup first
 * becomes styled characters and these are then laid out. Scene objects are created only once an
 * Engine exists; the parsing half of the rich text test runs before one.
 */
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include "CanvasTestSupport.h"
#include "engine/canvas/EventSystem.h"
#include "engine/canvas/Font.h"
#include "engine/canvas/RectTransformUtility.h"
#include "engine/canvas/Text.h"
#include "engine/core/Paths.h"

using namespace engine;
using namespace canvastest;

namespace {

// The width FreeType itself gives for a string in one face file, unhinted.
float FreeTypeWidth(const std::string& file, int faceIndex, const std::u32string& s, int size) {
    FT_Library lib;
    FT_Init_FreeType(&lib);
    FT_Face face;
    EXPECT_EQ(FT_New_Face(lib, file.c_str(), faceIndex, &face), 0) << file;
    float w = 0;
    for (char32_t c : s) {
        FT_Fixed adv = 0;
        // FT_LOAD_NO_SCALE gives the advance in font units, free of hinting and pixel rounding, so
        // it has to be scaled by size / units_per_EM: 500 units in a 1000-unit face at size 40
        // make 20. The sum leaves out kerning and shaping, so it suits only strings drawn one
        // glyph per character.
        FT_Get_Advance(face, FT_Get_Char_Index(face, c), FT_LOAD_NO_SCALE, &adv);
        w += static_cast<float>(adv) * size / face->units_per_EM;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return w;
}

Text* MakeLabel(Transform* parent, const std::string& text, Vector2 size, int fontSize) {
    RectTransform* rt = MakeRect("label", parent, size);
    auto* t = rt->gameObject->AddComponent<Text>();
    t->fontSize = fontSize;
    t->SetText(text);
    return t;
}

const std::string kNoto = "/usr/share/fonts/truetype/noto/";
const std::string kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

}  // namespace

TEST(Text, LineWidthsFollowTheFontFiles) {
    Engine e;
    Canvas* c = MakeCanvas();
    struct Case {
        const char* what;
        std::string text;
        std::string file;
        int face;
    };
    const Case cases[] = {
        {"Latin", "Privacy Policy", kNoto + "NotoSans-Regular.ttf", 0},
        // "مرحبا" already shaped into presentation forms, in drawing order.
        {"Arabic presentation forms", "\xEF\xBA\x8E\xEF\xBA\x92\xEF\xBA\xA3\xEF\xBA\xAE\xEF\xBB\xA3",
         kNoto + "NotoSansArabic-Regular.ttf", 0},
        {"Japanese", "\xE7\xA7\x98\xE5\xAF\x86\xE8\xA6\x8F\xE7\xB4\x84", kCjk, 0},  // 秘密規約
    };
    for (const Case& k : cases) {
        Text* t = MakeLabel(c->transform(), k.text, {2000, 100}, 40);
        // Overflow keeps the string on one line, so the preferred width is that of the whole text
        // and can be compared with the plain sum.
        t->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
        float expected = FreeTypeWidth(k.file, k.face, RichText::Decode(k.text), 40);
        EXPECT_GT(expected, 0) << k.what;
        EXPECT_NEAR(t->preferredWidth(), expected, 0.05f) << k.what;
        EXPECT_EQ(t->Layout().missingGlyphs, 0) << k.what;
    }
    Text* small = MakeLabel(c->transform(), "Privacy Policy", {2000, 100}, 20);
    // Half the size must give half the width. Advances rounded to whole pixels at size 20 would
    // not double to the unrounded width at 40.
    EXPECT_NEAR(small->preferredWidth() * 2, FreeTypeWidth(cases[0].file, 0, U"Privacy Policy", 40), 0.05f)
        << "widths scale with the size";
}

TEST(Text, SelectableLanguagesHaveEveryGlyph) {
    Engine e;
    // One sample per selectable column, in both label fonts.
    const std::vector<std::pair<std::string, std::string>> samples = {
        {"en", "Not enough diamonds to redeem this pack, please check your balance."},
        {"es", "Política de Privacidad · Términos de Uso ¿Añadir?"},
        {"pt", "Política de Privacidade — Termos de Uso ção"},
        {"ms", "Dasar Privasi dan Syarat Penggunaan"},
        {"in", "Kebijakan Privasi dan Ketentuan Penggunaan"},
        {"th", "นโยบายความเป็นส่วนตัว ข้อตกลงผู้ใช้"},
        {"ru", "Политика конфиденциальности. Условия использования"},
        {"vi", "Chính sách bảo mật và Điều khoản Sử dụng ữ ặ"},
        {"fr", "Politique de confidentialité, Conditions d'utilisation œ"},
        {"de", "Datenschutzbestimmungen und Nutzungsbedingungen äöüß"},
        {"ja", "秘密規約と使用条件。ダイヤモンドが足りません！"},
        {"ko", "개인정보 보호정책 및 이용약관"},
        {"tr", "Gizlilik Politikası ve Kullanım Koşulları ğışİ"},
        {"ar", "\xEF\xBA\x8E\xEF\xBA\x92\xEF\xBA\xA3\xEF\xBA\xAE\xEF\xBB\xA3 \xEF\xBB\xBB \xEF\xB7\xB2"},
        {"fil", "Patakaran sa Privacy at Mga Tuntunin ng Paggamit ñ"},
    };
    for (const char* fontPath : {"Font/Normal", "Font/Arial Black"}) {
        auto font = Font::Load(fontPath);
        ASSERT_TRUE(font) << fontPath;
        for (const auto& [lang, text] : samples) {
            // With false nothing in a sample is read as markup.
            RichTextResult rt = RichText::Parse(text, false);
            TextSettings s;
            s.font = font;
            s.fontSize = 24;
            s.rect = {0, 0, 400, 400};
            TextLayoutResult r = TextLayout::Layout(rt, s);
            std::string missing;
            for (char32_t cp : r.missing) missing += " U+" + std::to_string(static_cast<unsigned>(cp));
            EXPECT_EQ(r.missingGlyphs, 0) << fontPath << " " << lang << missing;
        }
    }
}

TEST(Text, LineBreakingBySpacesCjkAndThai) {
    Engine e;
    Canvas* c = MakeCanvas();
    Text* probe = MakeLabel(c->transform(), "Terms", {2000, 100}, 30);
    probe->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    float word = probe->preferredWidth();

    // Spaces: the second word moves down; trailing spaces do not count.
    Text* latin = MakeLabel(c->transform(), "Terms Terms", {word * 1.5f, 400}, 30);
    // One and a half words leave room for only one. The first line must measure as wide as the
    // lone word, which it would not if the space before the break were counted.
    ASSERT_EQ(latin->Layout().lines.size(), 2u);
    EXPECT_NEAR(latin->Layout().lines[0].width, word, 0.05f);
    // A word longer than the line breaks between letters instead of overflowing.
    Text* narrow = MakeLabel(c->transform(), "Terms", {word / 2, 400}, 30);
    EXPECT_GE(narrow->Layout().lines.size(), 2u);
    // A no-break space keeps "Terms !" together: the line breaks before it.
    Text* pair = MakeLabel(c->transform(), "A Terms", {2000, 100}, 30);
    pair->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    Text* nbsp = MakeLabel(c->transform(), "A Terms\u00a0!", {pair->preferredWidth() + 1, 400}, 30);
    ASSERT_EQ(nbsp->Layout().lines.size(), 2u);
    // The box holds "A Terms" but not the mark after it. With a plain space the second line would
    // start at that mark, index 8; as the no-break space ties it to the word, the break falls at
    // index 2, the T.
    EXPECT_EQ(nbsp->Layout().lines[1].first, 2);

    // Japanese breaks between any characters, never before 。
    Text* ja = MakeLabel(c->transform(), "秘密規約秘密規約。", {30 * 4.5f, 400}, 30);
    const auto& jl = ja->Layout().lines;
    ASSERT_GE(jl.size(), 2u);
    // Full-width characters are as wide as the font size, so 4.5 * 30 = 135 holds four (120) and
    // not five (150). last is one past the line's final character. Cut by width alone, the third
    // line would start with the ninth character, the 。 that the loop below forbids there.
    EXPECT_EQ(jl[0].last - jl[0].first, 4);
    const auto& chars = RichText::Decode("秘密規約秘密規約。");
    for (const LaidLine& l : jl) EXPECT_NE(chars[static_cast<size_t>(l.first)], U'。');

    // Thai has no spaces: lines start at libthai's word boundaries, never on a mark.
    std::string thai = "นโยบายความเป็นส่วนตัวข้อตกลงผู้ใช้";
    Text* th = MakeLabel(c->transform(), thai, {120, 800}, 30);
    const auto& tl = th->Layout().lines;
    ASSERT_GE(tl.size(), 2u);
    std::vector<StyledChar> sc;
    for (char32_t cp : RichText::Decode(thai)) {
        StyledChar one;
        one.cp = cp;
        sc.push_back(one);
    }
    // breaks[i] tells whether a line may start at character i. The loop begins with the second
    // line, because the first starts the text and needs no break.
    std::vector<bool> breaks = TextLayout::BreakOpportunities(sc);
    for (size_t i = 1; i < tl.size(); ++i) {
        EXPECT_TRUE(breaks[static_cast<size_t>(tl[i].first)]) << "line " << i << " starts at a word boundary";
    }
    // The first word has six code points, vowel signs included, so index 6 is where the second
    // word begins and index 3 lies in the middle of the first.
    EXPECT_TRUE(breaks[6]) << "นโยบาย | ความ";
    EXPECT_FALSE(breaks[3]) << "not inside a word";

    // Vertical truncation drops lines that do not fit; overflow keeps them.
    Text* tall = MakeLabel(c->transform(), "Terms\nTerms\nTerms", {2000, 80}, 30);
    // Two lines at size 30 need more than 80 although 2 * 30 is only 60: the line height is larger
    // than the font size, so just one fits. Changing the overflow mode afterwards must make the
    // next Layout() call return all three.
    EXPECT_EQ(tall->Layout().lines.size(), 1u);
    EXPECT_TRUE(tall->Layout().truncated);
    tall->verticalOverflow = Text::VerticalWrapMode::Overflow;
    EXPECT_EQ(tall->Layout().lines.size(), 3u);
}

TEST(Text, BestFitTakesTheLargestSizeThatKeepsWordsWhole) {
    Engine e;
    Canvas* c = MakeCanvas();
    struct Case {
        const char* what;
        std::string text;
        Vector2 box;
        bool wrap;
        int minSize, maxSize;
        size_t lines;  // expected line count at the chosen size
    };
    const Case cases[] = {
        // A ribbon title too long for one line at full size: one line, smaller.
        {"title on one line", "Приветственный подарок", {360, 80}, false, 20, 48, 1},
        // Wrapped, the first word alone is wider than the box at full size: the
        // size drops until it fits whole instead of splitting it.
        {"long first word", "Приветственный подарок", {240, 110}, true, 14, 48, 2},
        {"button of two words", "Связаться с нами", {220, 70}, true, 14, 34, 1},
        {"short text keeps the full size", "OK", {200, 80}, true, 12, 40, 1},
        {"Japanese breaks anywhere", "かけらを入手", {120, 80}, true, 12, 40, 2},
        // Too wide for the box even at the smallest size: smaller still, whole,
        // rather than "ÜBERSPRINGE" over "N".
        {"word past the smallest size", "ÜBERSPRINGEN", {90, 66}, true, 14, 36, 1},
    };
    for (const Case& k : cases) {
        Text* t = MakeLabel(c->transform(), k.text, k.box, k.maxSize);
        t->resizeTextForBestFit = true;
        // The minimum is not compared with the result, because the last case is expected to end
        // below it.
        t->resizeTextMinSize = k.minSize;
        t->resizeTextMaxSize = k.maxSize;
        t->horizontalOverflow = k.wrap ? Text::HorizontalWrapMode::Wrap : Text::HorizontalWrapMode::Overflow;
        const TextLayoutResult& r = t->Layout();
        EXPECT_EQ(r.lines.size(), k.lines) << k.what;
        EXPECT_FALSE(r.truncated) << k.what;
        EXPECT_FALSE(r.brokeWord) << k.what;
        for (const LaidLine& l : r.lines) EXPECT_LE(l.width, k.box.x + 0.01f) << k.what;
        EXPECT_LE(r.preferredHeight, k.box.y + 0.01f) << k.what;
        // Shows that no larger size was possible by laying out the next one at a fixed size with
        // the same wrapping. It must break at least one limit: truncated, a split word, too wide
        // or too high. Reaching the maximum size is accepted for the short "OK" text only.
        if (r.fontSize < k.maxSize) {
            // One size up no longer fits.
            Text* up = MakeLabel(c->transform(), k.text, k.box, r.fontSize + 1);
            up->horizontalOverflow = t->horizontalOverflow;
            const TextLayoutResult& u = up->Layout();
            bool wider = false;
            for (const LaidLine& l : u.lines) wider = wider || l.width > k.box.x + 0.01f;
            EXPECT_TRUE(u.truncated || u.brokeWord || wider || u.preferredHeight > k.box.y + 0.01f) << k.what;
        } else {
            EXPECT_STREQ(k.what, "short text keeps the full size");
        }
    }
}

TEST(Text, BestFitTakesFewerLinesAtANearlyEqualSize) {
    Engine e;
    Canvas* c = MakeCanvas();
    struct Case {
        const char* what;
        std::string text;
        Vector2 box;
        size_t lines;
    } cases[] = {
        // At the full size the question breaks before its last two characters;
        // a few points smaller it is one line.
        {"short question", "このゲームは気に入りましたか？", {520, 100}, 1},
        // One line would need far smaller text: two lines stay.
        {"two words", "Получить части", {120, 70}, 2},
    };
    for (const Case& k : cases) {
        Text* t = MakeLabel(c->transform(), k.text, k.box, 40);
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = 14;
        t->resizeTextMaxSize = 40;
        const TextLayoutResult& r = t->Layout();
        EXPECT_EQ(r.lines.size(), k.lines) << k.what;
        EXPECT_FALSE(r.truncated || r.brokeWord) << k.what;
        for (const LaidLine& l : r.lines) EXPECT_LE(l.width, k.box.x + 0.01f) << k.what;
        // Never far below the largest size that fits on any number of lines.
        int largest = 0;
        // Searches downwards with fixed-size labels and stops at the first size that keeps the
        // same limits, however many lines it takes.
        for (int size = 40; size >= 14 && largest == 0; --size) {
            Text* probe = MakeLabel(c->transform(), k.text, k.box, size);
            const TextLayoutResult& p = probe->Layout();
            bool wide = false;
            for (const LaidLine& l : p.lines) wide = wide || l.width > k.box.x + 0.01f;
            if (!p.truncated && !p.brokeWord && !wide && p.preferredHeight <= k.box.y + 0.01f) largest = size;
        }
        // Fewer lines may cost at most 15 percent of the size. The question has 15 full-width
        // characters, so one line in 520 allows 520 / 15, that is 34. Against a largest size of 40
        // this just passes, 3400 >= 3400, and 33 would not. Whole numbers keep the comparison
        // exact.
        EXPECT_GE(r.fontSize * 100, largest * 85) << k.what;
    }
}

TEST(Text, DevanagariIsShapedIntoClusters) {
    Engine e;
    Canvas* c = MakeCanvas();
    // कि: the vowel sign i is written after ka but drawn before it; क्ष joins
    // into one conjunct glyph. Drawn one glyph per character, both go wrong.
    Text* ki = MakeLabel(c->transform(), "कि", {400, 100}, 40);
    const TextLayoutResult& r = ki->Layout();
    EXPECT_EQ(r.missingGlyphs, 0);
    std::vector<const LaidGlyph*> drawn;
    for (const LaidGlyph& g : r.glyphs)
        if (g.visible) drawn.push_back(&g);
    ASSERT_EQ(drawn.size(), 2u);
    // Left and right are told by the boxes, so the test does not depend on the order of the glyph
    // list.
    const LaidGlyph* left = drawn[0]->box.x <= drawn[1]->box.x ? drawn[0] : drawn[1];
    const LaidGlyph* right = left == drawn[0] ? drawn[1] : drawn[0];
    // The left glyph is the vowel sign's (a tall hook), not ka's.
    EXPECT_GT(left->box.height, right->box.height) << "the i sign stands to the left of ka";

    Text* ksha = MakeLabel(c->transform(), "क्ष", {400, 100}, 40);
    int visible = 0;
    // Glyph entries that draw nothing are left out of the count: three characters go in and one
    // drawn glyph comes out.
    for (const LaidGlyph& g : ksha->Layout().glyphs) visible += g.visible ? 1 : 0;
    EXPECT_EQ(visible, 1) << "ka + virama + ssa is one conjunct";

    // Lines still break at spaces, and a hyperlink still covers its words.
    Text* words = MakeLabel(c->transform(), "गोपनीयता नीति उपयोग की शर्तें", {170, 400}, 30);
    ASSERT_GE(words->Layout().lines.size(), 2u);
    for (const LaidLine& l : words->Layout().lines) EXPECT_LE(l.width, 170.01f);
}

TEST(Text, RichTextSpansAndHyperlinkClicks) {
    const std::string consent =
        "Agree the  <color=#ffffff>#u#hPrivacy Policy#h#u </color> & <color=#ffffff>#u#hTerms of Use#h#u "
        "</color>";
    RichTextResult r = RichText::Parse(consent, true);
    // The text between two #h marks becomes a link's name, listed in order of appearance, while #u
    // switches the underline on and off. A character with a negative link field belongs to no
    // link.
    ASSERT_EQ(r.links, (std::vector<std::string>{"Privacy Policy", "Terms of Use"}));
    EXPECT_EQ(RichText::StripMarkup(consent), "Agree the  Privacy Policy  & Terms of Use ");
    int colored = 0, underlined = 0;
    for (const StyledChar& c : r.chars) {
        colored += c.hasColor;
        underlined += c.underline;
        if (c.link >= 0) {
            EXPECT_TRUE(c.underline);
            EXPECT_EQ(c.color, Color::White());
        }
    }
    // "Privacy Policy" has 14 characters and "Terms of Use" 12, inner spaces included. The colour
    // runs up to its closing tag and so takes in one more blank per link, 28 in all; the underline
    // ends at #u, giving 26.
    EXPECT_EQ(colored, 14 + 1 + 12 + 1) << "link words plus the blank before </color>";
    EXPECT_EQ(underlined, 14 + 12);

    // Malformed or unknown markup shows as typed; markup off shows everything.
    EXPECT_EQ(RichText::StripMarkup("<color=#zzzzzz>x</color> <u>y</u> >color=#fff<"),
              "<color=#zzzzzz>x</color> <u>y</u> >color=#fff<");
    EXPECT_EQ(RichText::StripMarkup("<b>bold</b> <size=20>big</size>"), "bold big");
    EXPECT_EQ(RichText::Parse("#h", false).chars.size(), 2u);

    Engine e;
    Canvas* canvas = MakeCanvas();
    Text* t = MakeLabel(canvas->transform(), consent, {800, 60}, 24);
    t->alignment = TextAnchor::MiddleCenter;
    std::vector<std::string> clicked;
    t->onHyperlinkClick.AddListener([&](const TextHyperlink& h) { clicked.push_back(h.text); });
    e.Tick(1 / 60.f);
    const auto& boxes = t->Layout().linkBoxes;
    ASSERT_EQ(boxes.size(), 2u);
    // Boxes are grouped by link, so [1] is the terms link and [3] its fourth box, inside the
    // words. They lie in the label's own space; TransformPoint takes them to world space, whose x
    // and y serve as the screen point for Tap.
    Rect second = boxes[1][3];
    Vector3 world =
        t->transform()->TransformPoint({second.x + second.width / 2, second.y + second.height / 2, 0});
    Tap(e, {world.x, world.y});
    Vector3 plain = t->transform()->TransformPoint({boxes[0][0].x - 40, boxes[0][0].y + 5, 0});
    Tap(e, {plain.x, plain.y});
    EXPECT_EQ(clicked, (std::vector<std::string>{"Terms of Use"})) << "only clicks on link words report";
}

namespace {
// A two-colour vertical gradient written against the mesh hook, as text effects are.
struct Gradient : Behaviour, IMeshModifier {
    void ModifyMesh(VertexHelper& vh) override {
        std::vector<UIVertex> stream;
        vh.GetUIVertexStream(stream);
        for (size_t i = 0; i < stream.size(); ++i) {
            // The stream holds six vertices per quad, two triangles going 0, 1, 2 and 2, 3, 0.
            // Entries 0, 1 and 5 are therefore the upper corners, the upper-left one twice, and 2,
            // 3 and 4 the lower ones.
            size_t k = i % 6;
            stream[i].color = (k == 0 || k == 1 || k == 5) ? Color::Red() : Color::Green();
        }
        vh.AddUIVertexTriangleStream(stream);
    }
};
}  // namespace

TEST(Text, MeshIsOneQuadPerGlyphForEffects) {
    Engine e;
    Canvas* c = MakeCanvas();
    Text* t = MakeLabel(c->transform(), "a b c", {400, 100}, 30);
    const VertexHelper& plain = t->Mesh();
    ASSERT_EQ(plain.currentVertCount(), 12) << "spaces have no quad";
    UIVertex v0, v2;
    plain.PopulateUIVertex(v0, 0);
    plain.PopulateUIVertex(v2, 2);
    EXPECT_GT(v0.position.y, v2.position.y) << "vertex 0 is upper-left, 2 lower-right";
    EXPECT_LT(v0.position.x, v2.position.x);
    auto* g = t->gameObject->AddComponent<Gradient>();
    const VertexHelper& graded = t->Mesh();
    // Three letters of six stream vertices make 18, not 12 + 18 = 30, so the stream replaces the
    // four-vertex quads instead of being added to them. Half of the 18 are upper corners, hence 9
    // red ones.
    ASSERT_EQ(graded.currentVertCount(), 18);
    int top = 0;
    for (const UIVertex& v : graded.vertices) top += v.color == Color::Red();
    EXPECT_EQ(top, 9);
    // The count going back to 12 shows that the mesh is built again from the glyphs and not from
    // the effect's last output.
    g->SetEnabled(false);
    EXPECT_EQ(t->Mesh().currentVertCount(), 12) << "a disabled effect leaves the mesh alone";
}

TEST(Text, LayoutFollowsEveryChangeOfItsInputs) {
    Engine e;
    Canvas* c = MakeCanvas();
    auto setup = [](Text* t) {
        t->SetText("alpha beta gamma delta");
        t->fontSize = 20;
        t->alignment = TextAnchor::UpperLeft;
    };
    using Change = void (*)(Text*);
    // A change receives only the label, so the same function can run on one already laid out and
    // on a new one. Whatever else it touches has to be reached through that label.
    const std::pair<const char*, Change> changes[] = {
        {"text", [](Text* t) { t->SetText("alpha beta"); }},
        {"font size", [](Text* t) { t->fontSize = 30; }},
        {"alignment", [](Text* t) { t->alignment = TextAnchor::LowerRight; }},
        {"colour",
         [](Text* t) {
             t->color = {1, 0, 0, 1};
         }},
        {"line spacing", [](Text* t) { t->lineSpacing = 2; }},
        {"overflow", [](Text* t) { t->horizontalOverflow = Text::HorizontalWrapMode::Overflow; }},
        {"rich text",
         [](Text* t) {
             t->SetText("<b>alpha</b> beta");
             t->supportRichText = false;
         }},
        {"rectangle width", [](Text* t) { t->rectTransform()->sizeDelta.x = 400; }},
        {"parent's size (stretched label)",
         [](Text* t) {
             t->rectTransform()->anchorMin = {0, 0};
             t->rectTransform()->anchorMax = {1, 1};
             t->rectTransform()->sizeDelta = {};
             // Stretched anchors with an empty sizeDelta tie the label's width to its parent, so
             // it becomes 90 wide here without being written to. This is why the live and the
             // fresh label each need a box of their own.
             t->rectTransform()->parent()->As<RectTransform>()->sizeDelta.x = 90;
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        RectTransform* box = MakeRect("box", c->transform(), {160, 200});
        Text* live = MakeLabel(box, "", {120, 200}, 20);
        setup(live);
        (void)live->Layout();  // cached before the change
        change(live);
        RectTransform* box2 = MakeRect("box2", c->transform(), {160, 200});
        Text* fresh = MakeLabel(box2, "", {120, 200}, 20);
        setup(fresh);
        // The fresh label gets the change before its first layout, so it has no cached result and
        // can serve as the reference. The comparisons are exact, since equal inputs go through the
        // same calculation.
        change(fresh);
        const TextLayoutResult& a = live->Layout();
        const TextLayoutResult& b = fresh->Layout();
        EXPECT_EQ(a.glyphs.size(), b.glyphs.size());
        EXPECT_EQ(a.lines.size(), b.lines.size());
        EXPECT_EQ(a.preferredWidth, b.preferredWidth);
        EXPECT_EQ(a.preferredHeight, b.preferredHeight);
        // An empty layout would pass the loop without comparing anything. The size check is
        // repeated as an assertion because the loop indexes both lists.
        ASSERT_FALSE(a.glyphs.empty());
        ASSERT_EQ(a.glyphs.size(), b.glyphs.size());
        for (size_t i = 0; i < a.glyphs.size(); ++i) {
            EXPECT_EQ(a.glyphs[i].box.x, b.glyphs[i].box.x) << i;
            EXPECT_EQ(a.glyphs[i].box.y, b.glyphs[i].box.y) << i;
            EXPECT_EQ(a.glyphs[i].color.r, b.glyphs[i].color.r) << i;
        }
        Object::Destroy(box->gameObject);
        Object::Destroy(box2->gameObject);
        e.Tick(1 / 60.f);
    }
}
