/*
 * Chooses the player's language and turns text keys into strings for it. Init settles the language
 * code from the saved choice or the system, and curLanguage then steers every lookup. A code maps
 * to a table column and a font, with English and the display font as fallbacks. Arabic takes a
 * separate path, since its text must be shaped before it is drawn.
 */
#include "localization/Localization.h"

#include <cctype>
#include <cstdlib>

#include "economy/MyUIJson.h"
#include "engine/canvas/Font.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "localization/ArabicLineFixer.h"
#include "localization/LocalizationEvent.h"
#include "sdk/Mgr.h"
#include "sdk/Sdk.h"

namespace {
struct LanguageInfo {
    std::string_view code;
    const char* column;
    const char* font;
};

// The selectable languages. Thai, Cyrillic, Vietnamese, CJK, Arabic and
// Devanagari read better in the regular face; the heavy display face suits the
// rest. Hindi is selected by its code too: the labels shape Devanagari.
constexpr LanguageInfo kLanguages[] = {
    {"en", "English", Localization::kDisplayFont},    {"es", "Spanish", Localization::kDisplayFont},
    {"pt", "Portuguese", Localization::kDisplayFont}, {"ms", "Malaysian", Localization::kDisplayFont},
    {"in", "Indonesia", Localization::kDisplayFont},  {"th", "Thailand", Localization::kNormalFont},
    {"ru", "Russian", Localization::kNormalFont},     {"vi", "Vietnam", Localization::kNormalFont},
    {"fr", "French", Localization::kDisplayFont},     {"de", "German", Localization::kDisplayFont},
    {"ja", "Japanese", Localization::kNormalFont},    {"ko", "Korean", Localization::kNormalFont},
    {"tr", "Turkish", Localization::kDisplayFont},    {"ar", "Arabic", Localization::kNormalFont},
    {"fil", "Filipino", Localization::kDisplayFont},  {"hi", "Hindi", Localization::kNormalFont},
};

// Codes are matched exactly, so "pt-BR" or "EN" finds nothing and the callers use their fallbacks.
const LanguageInfo* Find(std::string_view code) {
    for (const LanguageInfo& l : kLanguages)
        if (l.code == code) return &l;
    return nullptr;
}
}  // namespace

const char* Localization::ColumnFor(std::string_view code) {
    const LanguageInfo* l = Find(code);
    return l ? l->column : "English";
}

const char* Localization::FontFor(std::string_view code) {
    const LanguageInfo* l = Find(code);
    return l ? l->font : kDisplayFont;
}

// A detected system code is not saved here, so it is detected again at the next start until a
// choice is stored under kPrefKey.
void Localization::Init() {
    // The stored choice is taken as it is, even a code outside the list (it
    // then reads English).
    curLanguage = engine::PlayerPrefs::HasKey(kPrefKey) ? engine::PlayerPrefs::GetString(kPrefKey)
                                                        : SystemLanguageCode();
    engine::Log::Info("curLanguage: " + curLanguage);
    curFont = engine::Font::Load(FontFor(curLanguage));
}

// Returns the untouched cell, in logical order for Arabic. An empty key, an unknown key and an
// absent column all give an empty string, so callers can't tell them apart by the result.
std::string Localization::RawCell(const std::string& key, std::string_view code) {
    const language* record = key.empty() ? nullptr : MyUIJson::config.language.get(key);
    if (!record) return {};
    const std::string* cell = record->Column(ColumnFor(code));
    return cell ? *cell : std::string();
}

// An unknown key gives an empty string, while a known key whose cell is empty gives the key
// itself, which makes an untranslated entry visible on screen.
std::string Localization::GetValue(const std::string& key) {
    if (key.empty() || !MyUIJson::config.language.contains(key)) return {};
    std::string text = RawCell(key, curLanguage);
    if (curLanguage == "ar" && !text.empty()) text = ArabicLineFixer::ChangeALBText2(text);
    return text.empty() ? key : text;
}

// Arabic cells go to the label unshaped together with a shaper, because text already put in
// drawing order would read wrongly once the label wrapped it. Other languages, and empty Arabic
// cells, go through GetValue and its fallbacks.
void Localization::ShowText(engine::Text& label, const std::string& key) {
    std::string cell = curLanguage == "ar" ? RawCell(key, curLanguage) : std::string();
    if (cell.empty())
        label.SetText(GetValue(key));
    else
        label.SetText(cell, ArabicLineFixer::Shaper());
}

void Localization::SetLanguage(const std::string& language) {
    curLanguage = language;
    engine::PlayerPrefs::SetString(kPrefKey, language);
    // Sent last, so listeners that look up text in response already get the new language.
    LocalizationEvent::BroadCast(LocalizationEventType::ChangeLanguage);
}

// Only the three left alignments change, so applying this to an already mirrored value does no
// harm.
engine::TextAnchor Localization::MirroredAlignment(engine::TextAnchor alignment) {
    using engine::TextAnchor;
    switch (alignment) {
        case TextAnchor::MiddleLeft:
            return TextAnchor::MiddleRight;
        case TextAnchor::UpperLeft:
            return TextAnchor::UpperRight;
        case TextAnchor::LowerLeft:
            return TextAnchor::LowerRight;
        default:
            return alignment;
    }
}

// Reduces a locale name to a lower-case language code: "pt_BR.UTF-8" gives "pt" and "id_ID" gives
// "in". "C", "POSIX" and names with anything but letters before the first separator give an empty
// string, meaning no language. The code need not be in kLanguages.
std::string Localization::LanguageFromPosixLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    size_t end = locale.find_first_of("_.@-");
    std::string code(locale.substr(0, end));
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (code == "c" || code == "posix") return {};
    for (char c : code)
        if (c < 'a' || c > 'z') return {};
    // The phone reports the old ISO code for Indonesian and "fil" for Filipino.
    if (code == "id") return "in";
    if (code == "tl") return "fil";
    return code;
}

// On desktop the environment is asked first, skipping unset and empty variables. With LC_ALL set
// to "C" and LANG to "de_DE", the loop stops at LC_ALL and the SDK's answer is used, not "de".
std::string Localization::SystemLanguageCode() {
    if (Mgr::platform == SdkPlatform::Desktop) {
        for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(var);
            if (!value || !*value) continue;
            // The first variable that is set decides, as for the C library.
            std::string code = LanguageFromPosixLocale(value);
            if (!code.empty()) return code;
            break;
        }
    }
    return Sdk::GetSysLanguageCode();
}
