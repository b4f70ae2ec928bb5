#pragma once
// The game's texts in 16 languages. Every text is written in English in code
// and templates and that English text is its key into the `language` table of
// the economy configuration (MyUIJson::config). The language is chosen once at
// start, from the stored choice or the device's language, together with the
// font that suits it; the debug panel may switch the language later, the font
// stays.

#include <memory>
#include <string>
#include <string_view>

#include "engine/canvas/TextLayout.h"

namespace engine {
class Font;
class Text;
}  // namespace engine

class Localization {
public:
    static constexpr const char* kPrefKey = "Language";
    static constexpr const char* kNormalFont = "Font/Normal";
    static constexpr const char* kDisplayFont = "Font/Arial Black";

    static inline std::string curLanguage = "en";
    // Loaded by Init; none before (or when the font resource is unusable,
    // which Font::Load logs), and labels then keep their own font.
    static inline std::shared_ptr<engine::Font> curFont;

    // Chooses the language and its font; logs "curLanguage: " + the code.
    static void Init();
    // The translation of `key` in the current language: "" for an empty key or
    // one the table lacks, the key itself where the translation is empty.
    // Arabic comes shaped and in drawing order.
    static std::string GetValue(const std::string& key);
    // Puts the translation of `key` into a label. An Arabic cell goes in
    // logical order with the Arabic shaper, so the label wraps it by its own
    // width before each line is shaped and ordered (GetValue's text has its
    // lines fixed already and would wrap from the wrong end); any other text
    // is GetValue's, drawn as it is.
    static void ShowText(engine::Text& label, const std::string& key);
    // Switches the language, stores it and relabels every live label.
    static void SetLanguage(const std::string& language);

    // The `language` column a code reads ("English" for any code not listed).
    static const char* ColumnFor(std::string_view code);
    // The font resource that suits a code.
    static const char* FontFor(std::string_view code);
    // The cell of `key` in the column of `code` as the table holds it, with no
    // fallback and no Arabic fixing ("" when the key is missing). The consent
    // line shows its Arabic cell this way, markup intact.
    static std::string RawCell(const std::string& key, std::string_view code);
    // Alignment for right-to-left text: the left anchors become right ones.
    static engine::TextAnchor MirroredAlignment(engine::TextAnchor alignment);
    static bool IsRightToLeft() { return curLanguage == "ar"; }

    // The device's language code. The host SDK knows it on the phone; on the
    // desktop the SDK only has a fixed default, so the user's locale is asked
    // first (LC_ALL, LC_MESSAGES, LANG) and the SDK answers when it names none.
    static std::string SystemLanguageCode();
    // "pt_BR.UTF-8" → "pt". Codes come out as the phone reports them: "in" for
    // Indonesian, "fil" for Filipino/Tagalog. "" for "C", "POSIX" and "".
    static std::string LanguageFromPosixLocale(std::string_view locale);
};
