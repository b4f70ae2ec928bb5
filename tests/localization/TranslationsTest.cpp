// Checks of the shipped translations (myUISJson.json): every text of every
// selectable language draws with that language's font, keeps the English
// markup and figures, and the consent line's link words are the ones the
// loading screen listens for.

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "LocalizationTestSupport.h"
#include "engine/canvas/Font.h"
#include "engine/canvas/RichText.h"
#include "engine/canvas/TextLayout.h"
#include "engine/resources/StreamingAssets.h"
#include "localization/ArabicLineFixer.h"

using namespace loctest;

namespace {

// Codes handed to FontFor, to curLanguage and to the stored "Language" choice. Each pass sets its
// own language, so the order carries no meaning.
const char* const kCodes[] = {"en", "es", "pt", "ms", "in", "th", "ru",  "vi",
                              "fr", "de", "ja", "ko", "tr", "ar", "fil", "hi"};
// Used both as the lookup key in the language table and for the comparison in Shown, so it has to
// match the table's key byte for byte, down to the two spaces after "the" and the space before
// each closing tag.
const std::string kConsent =
    "Agree the  <color=#ffffff>#u#hPrivacy Policy#h#u </color> & <color=#ffffff>#u#hTerms of Use#h#u "
    "</color>";

// Runs each test against the shipped table instead of an empty one. The base SetUp has to come
// first because it resets MyUIJson::config and would wipe a table loaded earlier. A failed ASSERT
// here keeps the test body from running, and the size check stops the loops over records from
// passing on a nearly empty table.
struct TranslationsTest : LocalizationFixture {
    void SetUp() override {
        LocalizationFixture::SetUp();
        std::string text = engine::StreamingAssets::ReadText(MyUIJson::kFileName);
        ASSERT_FALSE(text.empty());
        MyUIJson::LoadFromText(text);
        ASSERT_GT(MyUIJson::config.language.size(), 100u);
    }
};

// What a label of the screen shows for a key in the current language.
std::string Shown(const std::string& key) {
    // The loading screen shows the consent line's Arabic cell as it is.
    if (key == kConsent && Localization::curLanguage == "ar") return Localization::RawCell(key, "ar");
    // Reads the language from Localization::curLanguage, so the caller sets that before asking for
    // a text.
    return Localization::GetValue(key);
}

// Collects the markup, placeholders and figures of a text as a multiset: a translation may move
// them around, but may not drop, add or double one. For example "<color=#00AB02>9980</color>"
// gives the opening tag, "9980" and the closing tag.
std::multiset<std::string> Tokens(const std::string& text) {
    // An opening colour tag is matched whole from its "<", so the digits inside the colour are not
    // counted as figures. Likewise "{0}" is one token, not a bare 0.
    static const std::regex token(R"(<color=[^>]*>|</color>|#u|#h|\{\d+\}|\d+)");
    std::multiset<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

}  // namespace

TEST_F(TranslationsTest, EveryTextDrawsWithTheLanguageFont) {
    for (const char* code : kCodes) {
        auto font = engine::Font::Load(Localization::FontFor(code));
        ASSERT_TRUE(font) << code;
        // Set directly, without Init, because Shown only needs the language and the font is passed
        // to the layout by hand.
        Localization::curLanguage = code;
        for (const auto& [key, record] : MyUIJson::config.language) {
            engine::TextSettings s;
            s.font = font;
            s.fontSize = 24;
            s.rect = {0, 0, 600, 2000};
            engine::TextLayoutResult r =
                engine::TextLayout::Layout(engine::RichText::Parse(Shown(key), true), s);
            std::string missing;
            // Lists the characters the font lacks, so that a failure tells which ones to add and
            // not just how many.
            for (char32_t cp : r.missing) missing += " U+" + std::to_string(static_cast<unsigned>(cp));
            EXPECT_EQ(r.missingGlyphs, 0) << code << " \"" << key << "\"" << missing;
        }
    }
    // Hindi is not offered, but its column is kept drawable in both faces.
    for (const char* fontPath : {Localization::kNormalFont, Localization::kDisplayFont}) {
        auto font = engine::Font::Load(fontPath);
        for (const auto& [key, record] : MyUIJson::config.language) {
            engine::TextSettings s;
            s.font = font;
            s.rect = {0, 0, 600, 2000};
            // The column is read straight from the record, so the outcome does not depend on the
            // current language.
            EXPECT_EQ(
                engine::TextLayout::Layout(engine::RichText::Parse(record.Hindi, true), s).missingGlyphs, 0)
                << fontPath << " Hindi \"" << key << "\"";
        }
    }
}

// Takes the whole route a player's choice takes: stored preference, Init, then a label that picks
// up text and font by itself. The test above lays texts out by hand and would not notice a label
// left with the wrong font.
TEST_F(TranslationsTest, ALabelInEachLanguageLaysOutWithoutMissingGlyphs) {
    engine::Engine e;
    LocalizationTestRegister();
    engine::Canvas* canvas = MakeCanvas();
    for (const char* code : kCodes) {
        // The choice is stored before Init, which is expected to pick the language and set curFont
        // from it.
        engine::PlayerPrefs::SetString("Language", code);
        Localization::Init();
        engine::GameObject* g =
            engine::GameObject::Create<engine::RectTransform>("label", canvas->transform());
        g->transformAs<engine::RectTransform>()->sizeDelta = {500, 200};
        auto* label = g->AddComponent<LocalizationText>();
        label->SetKey("A gift of diamonds to start your collection!");
        EXPECT_EQ(label->font, Localization::curFont) << code;
        // The key is the English text itself, so for "en" the check is only that the label is not
        // empty. For the other codes the text must differ from the key.
        EXPECT_NE(label->text(), code == std::string("en") ? "" : label->key) << code << ": translated";
        EXPECT_EQ(label->Layout().missingGlyphs, 0) << code;
        EXPECT_FALSE(label->Layout().lines.empty()) << code;
        // Destroying the label and ticking once ends this pass before the next language makes its
        // own label.
        engine::Object::Destroy(g);
        e.Tick(1 / 60.f);
    }
}

TEST_F(TranslationsTest, MarkupPlaceholdersAndFiguresSurviveInEveryColumn) {
    for (const auto& [key, record] : MyUIJson::config.language) {
        auto expected = Tokens(record.English);
        for (auto column : language::kColumns) {
            const std::string& cell = *record.Column(column);
            // Checked apart from the tokens: an empty cell has no tokens and would pass the
            // comparison below whenever the English text has none either.
            EXPECT_FALSE(cell.empty()) << column << " \"" << key << "\"";
            EXPECT_EQ(Tokens(cell), expected) << column << " \"" << key << "\": " << cell;
        }
    }
    // The queue figure is replaced in the shown text, so it must stay whole
    // and coloured after the Arabic fixing too.
    Localization::curLanguage = "ar";
    EXPECT_NE(Localization::GetValue("Your current queue position is:  <color=#00AB02>9980</color>")
                  .find("<color=#00AB02>9980</color>"),
              std::string::npos);
}

TEST_F(TranslationsTest, ConsentLinkWordsOpenTheRightPage) {
    struct Links {
        const char* column;
        const char* privacy;
        const char* terms;
    };
    // The words the loading screen matches a hyperlink click against.
    const Links links[] = {
        {"English", "Privacy Policy", "Terms of Use"},
        {"Spanish", "Política de Privacidad", "Términos de Uso"},
        {"Portuguese", "Política de Privacidade", "Termos de Uso"},
        {"Malaysian", "Dasar Privasi", "Syarat Penggunaan"},
        {"Indonesia", "Kebijakan Privasi", "Ketentuan Penggunaan"},
        {"Thailand", "นโยบายความเป็นส่วนตัว", "ข้อตกลงผู้ใช้"},
        {"Russian", "политика конфиденциальности", "Условия использования"},
        {"Vietnam", "chính sách bảo mật", "Điều khoản Sử dụng"},
        {"French", "Politique de confidentialité", "Conditions d'utilisation"},
        {"German", "Datenschutzbestimmungen", "Nutzungsbedingungen"},
        {"Hindi", "गोपनीयता नीति", "उपयोग की शर्तें"},
        {"Japanese", "秘密規約", "使用条件"},
    };
    const language* consent = MyUIJson::config.language.get(kConsent);
    ASSERT_TRUE(consent);
    for (const Links& l : links) {
        // The vectors are compared in order, so the privacy words must be the first link and the
        // terms words the second.
        std::vector<std::string> words = engine::RichText::Parse(*consent->Column(l.column), true).links;
        EXPECT_EQ(words, (std::vector<std::string>{l.privacy, l.terms})) << l.column;
    }
    // Columns with no row in the table above still need exactly two links.
    for (auto column : language::kColumns)
        EXPECT_EQ(engine::RichText::Parse(*consent->Column(column), true).links.size(), 2u) << column;

    // The Arabic cell is shown unfixed, so it is stored joined and in drawing order.
    for (char32_t c : engine::RichText::Decode(consent->Arabic))
        EXPECT_FALSE(c >= 0x0600 && c <= 0x06FF)
            << "unshaped letter U+" << std::hex << static_cast<unsigned>(c);
}

namespace {

// Spans of the words of `text` (split at spaces and line feeds), in order.
std::vector<std::pair<size_t, size_t>> WordSpans(const std::string& text) {
    // Spans are byte offsets, end excluded: "ab  cd" gives {0, 2} and {4, 6}. Splitting on bytes
    // is sound in UTF-8, where the space and line feed bytes never occur inside a longer
    // character.
    std::vector<std::pair<size_t, size_t>> spans;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\n')) ++i;
        size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\n') ++i;
        // Trailing separators leave i equal to start at the end of the text, which must not count
        // as a word.
        if (i > start) spans.push_back({start, i});
    }
    return spans;
}

// Counts word starts, a non-space at the line's beginning or after a space. The result is the same
// whichever way the line reads, so it fits lines already put in drawing order.
size_t WordCount(const std::u32string& line) {
    size_t n = 0;
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] != U' ' && (i == 0 || line[i - 1] == U' ')) ++n;
    return n;
}

}  // namespace

TEST_F(TranslationsTest, WrappedArabicKeepsItsReadingOrder) {
    engine::Engine e;
    LocalizationTestRegister();
    engine::Canvas* canvas = MakeCanvas();
    engine::PlayerPrefs::SetString("Language", "ar");
    Localization::Init();
    struct Case {
        std::string key;
        float width;
        size_t minLines;
    };
    // The widths are narrow enough to force wrapping. The last key has four paragraphs with three
    // blank lines between them, seven lines unwrapped, so asking for eight needs at least one wrap
    // if the cell keeps those breaks.
    const Case cases[] = {
        {"We need your consent to the Privacy Policy and the Terms of Use before you play.", 480, 2},
        {"Get pieces", 90, 2},
        {"·Collect skin pieces by playing the game. \n\n·Watch the video to speed up the collection of "
         "pieces. "
         "\n\n·Cheating is strictly prohibited.\n\n·Once collected, enter the correct Player ID to redeem.",
         300, 8},
    };
    for (const Case& c : cases) {
        // The raw cell is still in reading order, which the comparison needs as its starting
        // point.
        const std::string cell = Localization::RawCell(c.key, "ar");
        ASSERT_FALSE(cell.empty()) << c.key;
        engine::GameObject* g =
            engine::GameObject::Create<engine::RectTransform>("label", canvas->transform());
        g->transformAs<engine::RectTransform>()->sizeDelta = {c.width, 3000};
        auto* label = g->AddComponent<LocalizationText>();
        label->fontSize = 28;
        label->SetKey(c.key);

        std::vector<std::u32string> drawn = DrawnLines(*label);
        ASSERT_GE(drawn.size(), c.minLines) << c.key << ": the text wraps at this width";
        // Each line, top to bottom, holds the next words of the cell in reading
        // order, shaped and ordered as the fixer does a line of its own.
        std::vector<std::pair<size_t, size_t>> words = WordSpans(cell);
        // Index of the first word of the cell not yet found on a drawn line; it carries over from
        // line to line.
        size_t next = 0;
        for (size_t k = 0; k < drawn.size(); ++k) {
            size_t n = WordCount(drawn[k]);
            // A blank line between paragraphs uses up no words.
            if (n == 0) continue;
            ASSERT_LE(next + n, words.size()) << c.key << " line " << k;
            // Cuts from the start of the line's first word to the end of its last, keeping the
            // cell's own spacing between. With next 3 and n 2 that is words 3 and 4.
            std::string logical =
                cell.substr(words[next].first, words[next + n - 1].second - words[next].first);
            // The fixer is applied to one line's words at a time. Reordering the whole text and
            // wrapping it afterwards would put the end of the sentence on the top line.
            EXPECT_EQ(drawn[k], engine::RichText::Decode(ArabicLineFixer::ChangeALBText2(logical)))
                << c.key << " line " << k;
            next += n;
        }
        EXPECT_EQ(next, words.size()) << c.key << ": every word is drawn once";
        for (const engine::LaidLine& l : label->Layout().lines)
            EXPECT_LE(l.width, c.width + 0.01f) << c.key << ": lines fit the label";
        engine::Object::Destroy(g);
        e.Tick(1 / 60.f);
    }
}
