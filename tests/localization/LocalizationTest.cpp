/*
 * Checks how a language code is chosen, which table column and font it leads to, and how a change
 * of language reaches labels that are already live. Init prefers the stored code over the system's
 * and picks the font; GetValue then looks a key up under curLanguage. SetLanguage stores the new
 * code, and the labels registered for the ChangeLanguage event take their new text. Much of this
 * state is static or process-wide (curLanguage, curFont, the listener table, the preferences, the
 * locale variables), so the order of steps inside a test matters.
 */
#include <gtest/gtest.h>

#include "LocalizationTestSupport.h"
#include "engine/canvas/Font.h"
#include "engine/canvas/RichText.h"
#include "engine/core/Log.h"
#include "localization/ArabicLineFixer.h"

using namespace loctest;

namespace {
struct LocalizationTest : LocalizationFixture {};
}  // namespace

TEST_F(LocalizationTest, InitChoosesLanguageAndFont) {
    struct Case {
        const char* what;
        // Without a value nothing is written to the preferences and the host's answer decides.
        std::optional<std::string> stored;
        std::string host;
        std::string language;
        std::string font;
        std::string text;  // GetValue("Coins")
    };
    // Codes without a column, such as "zh" and "xx", still become curLanguage unchanged and read
    // the English column. The record lists no English text, so those cases expect "Coins", the key
    // itself.
    const Case cases[] = {
        {"host Indonesian", {}, "in", "in", "Font/Arial Black", "Koin"},
        {"host language not offered", {}, "zh", "zh", "Font/Arial Black", "Coins"},
        {"host gives none", {}, "", "", "Font/Arial Black", "Coins"},
        {"host Russian", {}, "ru", "ru", "Font/Normal", "Монеты"},
        {"stored choice wins", std::string("ja"), "in", "ja", "Font/Normal", "コイン"},
        {"stored value taken unchecked", std::string("xx"), "ru", "xx", "Font/Arial Black", "Coins"},
        {"Hindi", std::string("hi"), "", "hi", "Font/Normal", "सिक्के"},
        {"host Hindi", {}, "hi", "hi", "Font/Normal", "सिक्के"},
        {"Chinese has no column", {}, "zh", "zh", "Font/Arial Black", "Coins"},
    };
    for (const Case& c : cases) {
        // Set up and torn down by hand for each case, so that a stored choice does not leak into
        // the next one. The framework also calls both around the whole test, so they have to bear
        // being run twice in a row.
        SetUp();
        AddRecord("Coins",
                  {{"Indonesia", "Koin"}, {"Russian", "Монеты"}, {"Japanese", "コイン"}, {"Hindi", "सिक्के"}});
        // Both inputs must be in place before Init, which is where the language is chosen.
        if (c.stored) engine::PlayerPrefs::SetString("Language", *c.stored);
        PhoneWithLanguage(c.host);
        engine::LogCapture log;
        Localization::Init();
        EXPECT_EQ(Localization::curLanguage, c.language) << c.what;
        EXPECT_TRUE(log.Has("curLanguage: " + c.language)) << c.what;
        // Guards the dereference below. A failure leaves the test at once and skips the TearDown
        // at the end of the loop, but the framework's own call still runs.
        ASSERT_TRUE(Localization::curFont) << c.what;
        EXPECT_EQ(Localization::curFont->path, c.font) << c.what;
        EXPECT_EQ(Localization::GetValue("Coins"), c.text) << c.what;
        TearDown();
    }
}

TEST_F(LocalizationTest, EveryCodeReadsItsColumnAndFont) {
    // Indonesian goes by the older code "in" and Filipino by the three-letter "fil". The last
    // three rows have no column of their own and read English.
    const std::pair<const char*, const char*> columns[] = {
        {"en", "English"},  {"es", "Spanish"}, {"pt", "Portuguese"}, {"ms", "Malaysian"}, {"in", "Indonesia"},
        {"th", "Thailand"}, {"ru", "Russian"}, {"vi", "Vietnam"},    {"fr", "French"},    {"de", "German"},
        {"ja", "Japanese"}, {"ko", "Korean"},  {"tr", "Turkish"},    {"ar", "Arabic"},    {"fil", "Filipino"},
        {"hi", "Hindi"},    {"", "English"},   {"EN", "English"},    {"zh", "English"},
    };
    // Every cell holds its own column's name, so a result such as "<French>" shows which column
    // was read.
    std::map<std::string, std::string> cells;
    for (auto column : language::kColumns) cells[std::string(column)] = "<" + std::string(column) + ">";
    AddRecord("k", cells);
    for (const auto& [code, column] : columns) {
        EXPECT_STREQ(Localization::ColumnFor(code), column) << code;
        EXPECT_EQ(Localization::RawCell("k", code), "<" + std::string(column) + ">") << code;
    }
    for (const char* normal : {"th", "ru", "vi", "ja", "ko", "ar", "hi"})
        EXPECT_STREQ(Localization::FontFor(normal), "Font/Normal") << normal;
    // "zh" and the empty code, which have no column, get the display font as well.
    for (const char* display : {"en", "es", "pt", "ms", "in", "fr", "de", "tr", "fil", "zh", ""})
        EXPECT_STREQ(Localization::FontFor(display), "Font/Arial Black") << display;
}

TEST_F(LocalizationTest, DesktopReadsTheUserLocale) {
    // The language is the part before the territory, encoding or modifier. "id" and "tl" are
    // turned into "in" and "fil", the codes the columns use. "sr" passes through although no
    // column exists for it, while "C", "POSIX" and text that is no locale name give no language.
    const std::pair<const char*, const char*> locales[] = {
        {"pt_BR.UTF-8", "pt"}, {"id_ID.UTF-8", "in"}, {"tl_PH", "fil"}, {"fil_PH.UTF-8", "fil"}, {"de", "de"},
        {"sr_RS@latin", "sr"}, {"en-US", "en"},       {"C.UTF-8", ""},  {"POSIX", ""},           {"", ""},
        {"../x", ""},
    };
    for (const auto& [locale, code] : locales)
        EXPECT_EQ(Localization::LanguageFromPosixLocale(locale), code) << locale;

    // The SDK answers "en", a code neither locale below uses, so each result tells which source it
    // came from.
    Mgr::Instance()._bridge = std::make_unique<LanguageBridge>("en");
    setenv("LANG", "th_TH.UTF-8", 1);
    EXPECT_EQ(Localization::SystemLanguageCode(), "th");
    setenv("LC_ALL", "ko_KR.UTF-8", 1);
    EXPECT_EQ(Localization::SystemLanguageCode(), "ko") << "LC_ALL overrides LANG";
    setenv("LC_ALL", "C", 1);
    // LANG still says Thai here, so "en" shows that a C locale in LC_ALL ends the search and does
    // not fall through to LANG.
    EXPECT_EQ(Localization::SystemLanguageCode(), "en")
        << "a set C locale names no language: the SDK answers";
    unsetenv("LC_ALL");
    unsetenv("LANG");
    EXPECT_EQ(Localization::SystemLanguageCode(), "en");

    // On the phone only the host counts.
    PhoneWithLanguage("vi");
    // Set to disagree with the host on purpose: "th" would come back if the locale still counted.
    setenv("LANG", "th_TH.UTF-8", 1);
    EXPECT_EQ(Localization::SystemLanguageCode(), "vi");
}

TEST_F(LocalizationTest, LookupFallbacks) {
    // The Japanese cell is empty while the English one has text, so falling back to the key can be
    // told apart from falling back to English.
    AddRecord("Hello",
              {{"English", "Hello there"}, {"Japanese", ""}, {"Arabic", "مرحبا"}, {"French", "Salut"}});
    AddRecord("Empty Arabic", {{"Arabic", ""}});
    struct Case {
        const char* language;
        const char* key;
        std::string expected;
    };
    // Two kinds of miss are kept apart: a key without a record gives an empty string, a record
    // whose cell is empty gives the key.
    const Case cases[] = {
        {"fr", "Hello", "Salut"},
        {"ja", "Hello", "Hello"},  // empty cell: the key, not the English cell
        {"en", "Hello", "Hello there"},
        {"zh", "Hello", "Hello there"},
        {"fr", "Missing", ""},
        {"fr", "", ""},
        {"ar", "Hello", ArabicLineFixer::ChangeALBText2("مرحبا")},
        {"ar", "Empty Arabic", "Empty Arabic"},
        {"ar", "Missing", ""},
    };
    for (const Case& c : cases) {
        // Assigned directly and not through SetLanguage, so only the lookup is exercised.
        Localization::curLanguage = c.language;
        EXPECT_EQ(Localization::GetValue(c.key), c.expected) << c.language << " " << c.key;
    }
    // Relies on the loop having ended on an "ar" case, which leaves curLanguage Arabic.
    EXPECT_NE(Localization::GetValue("Hello"), "مرحبا") << "Arabic is shaped";
    EXPECT_EQ(Localization::RawCell("Hello", "ar"), "مرحبا") << "the raw cell is not";
}

TEST_F(LocalizationTest, EventTableCallsInOrderAndRemovesTheLastEqual) {
    // Each call appends its owner's name, so `calls` records which listeners ran and in what
    // order.
    struct Owner {
        std::vector<std::string>* calls;
        std::string name;
        void Fire() { calls->push_back(name); }
    };
    std::vector<std::string> calls;
    Owner a{&calls, "a"}, b{&calls, "b"};
    const auto type = LocalizationEventType::ChangeLanguage;
    LocalizationEvent::BroadCast(type);  // no entry: nothing happens
    LocalizationEvent::AddListener(type, CallBack::Bind(&a, &Owner::Fire));
    LocalizationEvent::AddListener(type, CallBack::Bind(&b, &Owner::Fire));
    // Registered a second time on purpose: duplicates are kept, and one broadcast calls both.
    LocalizationEvent::AddListener(type, CallBack::Bind(&a, &Owner::Fire));
    LocalizationEvent::BroadCast(type);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));

    calls.clear();
    // A newly bound CallBack matches the stored one, so equality goes by what is bound and not by
    // the CallBack object. Removing the first match would leave "b", "a".
    LocalizationEvent::RemoveListener(type, CallBack::Bind(&a, &Owner::Fire));
    LocalizationEvent::BroadCast(type);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"})) << "the last equal registration went";
    LocalizationEvent::RemoveListener(type, CallBack::Bind(&b, &Owner::Fire));
    LocalizationEvent::RemoveListener(type, CallBack::Bind(&a, &Owner::Fire));
    // The deletion also sets up the next step, which needs an entry that is really missing.
    EXPECT_TRUE(LocalizationEvent::dicEvents.empty()) << "an emptied entry is deleted";

    engine::LogCapture log;
    // Caught by hand because the message is checked too; the failure line is reached only if
    // nothing was thrown.
    try {
        LocalizationEvent::RemoveListener(type, CallBack::Bind(&a, &Owner::Fire));
        ADD_FAILURE() << "removing from a missing entry raises";
    } catch (const LocalizationEventError& e) {
        EXPECT_STREQ(e.what(), "移除失败，事件码为空");
    }
    EXPECT_TRUE(log.Has("移除失败，事件码为空"));
}

TEST_F(LocalizationTest, SetLanguageRelabelsLiveLabelsAndKeepsTheFont) {
    AddRecord("Settings", {{"Arabic", "الإعدادات"}, {"German", "Einstellungen"}});
    AddRecord("Sound", {{"Arabic", "الصوت"}, {"German", "Ton"}});
    engine::Engine e;
    LocalizationTestRegister();
    Localization::Init();  // desktop, no locale, no host answer: ""
    // Kept for comparison across the language changes. Init without a language picks "Font/Arial
    // Black", while Title's template asks for "Font/Normal", so it shows which of the two a label
    // took.
    auto font = Localization::curFont;
    ASSERT_TRUE(font);

    engine::Canvas* canvas = MakeCanvas();
    auto t = engine::Template::FromText(R"({ "name": "Panel", "rect": { "sizeDelta": [600, 400] },
      "children": [
        { "name": "Title", "rect": { "sizeDelta": [400, 60] },
          "components": [ { "type": "LocalizationText", "key": "Settings", "alignment": "MiddleLeft",
                            "font": "Font/Normal" } ] },
        { "name": "Sound", "rect": { "sizeDelta": [400, 60] },
          "components": [ { "type": "LocalizationText", "key": "Sound", "alignment": "UpperCenter" } ] } ] })",
                                        "test/Panel.json");
    ASSERT_TRUE(t);
    engine::GameObject* panel = t->Instantiate(canvas->transform());
    auto* title = panel->transform()->Find("Title")->gameObject->GetComponent<LocalizationText>();
    auto* sound = panel->transform()->Find("Sound")->gameObject->GetComponent<LocalizationText>();
    ASSERT_TRUE(title && sound);
    // The empty language reads the English column, which this record does not fill, so the label
    // shows its key.
    EXPECT_EQ(title->text(), "Settings");
    EXPECT_EQ(title->font, font) << "labels take the language's font over the template's";

    Localization::SetLanguage("ar");
    EXPECT_EQ(engine::PlayerPrefs::GetString("Language"), "ar");
    // The label keeps the cell in logical order and draws it as the fixer
    // shapes and orders a line.
    EXPECT_EQ(title->text(), "الإعدادات");
    EXPECT_EQ(
        DrawnLines(*title),
        std::vector<std::u32string>{engine::RichText::Decode(ArabicLineFixer::ChangeALBText2("الإعدادات"))});
    // Title began as MiddleLeft; switching to Arabic mirrors it to the right and keeps the
    // vertical part.
    EXPECT_EQ(title->alignment, engine::TextAnchor::MiddleRight);
    EXPECT_EQ(DrawnLines(*sound), std::vector<std::u32string>{
                                      engine::RichText::Decode(ArabicLineFixer::ChangeALBText2("الصوت"))});
    EXPECT_EQ(sound->alignment, engine::TextAnchor::UpperCenter) << "only left anchors mirror";
    // FontFor("ar") is "Font/Normal", so a font change on the switch would show here. The font is
    // picked in Init, not in SetLanguage.
    EXPECT_EQ(Localization::curFont, font) << "the font chosen at start stays";
    EXPECT_EQ(title->font, font);
    // The labels still use the display font, so the Arabic text has to draw without gaps even
    // there.
    EXPECT_EQ(title->Layout().missingGlyphs, 0);

    // Back to German: new texts; the mirrored alignment is where the label now is.
    Localization::SetLanguage("de");
    EXPECT_EQ(title->text(), "Einstellungen");
    EXPECT_EQ(DrawnLines(*title), std::vector<std::u32string>{U"Einstellungen"}) << "drawn as it is again";
    EXPECT_EQ(title->alignment, engine::TextAnchor::MiddleRight);

    // A new key refreshes at once; a destroyed label leaves the table.
    sound->SetKey("Settings");
    EXPECT_EQ(sound->text(), "Einstellungen");
    // One registration per label: neither the two language changes nor SetKey added another.
    EXPECT_EQ(LocalizationEvent::dicEvents[LocalizationEventType::ChangeLanguage].size(), 2u);
    engine::Object::Destroy(panel);
    // The labels leave the table by the end of this frame, so the check has to come after it.
    e.Tick(1 / 60.f);
    // Uses count because indexing a map would insert an empty entry and hide the deletion.
    EXPECT_FALSE(LocalizationEvent::dicEvents.count(LocalizationEventType::ChangeLanguage));
    Localization::SetLanguage("en");  // no live labels: nothing to call
}
