#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas/RichText.h"
#include "localization/ArabicLineFixer.h"

using engine::RichText;

namespace {

std::u32string U(const std::string& s) {
    return RichText::Decode(s);
}

bool IsPresentationForm(char32_t c) {
    return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}
bool IsBaseArabic(char32_t c) {
    return c >= 0x0600 && c <= 0x06FF;
}

std::vector<std::string> Lines(const std::string& s) {
    std::vector<std::string> out(1);
    for (char c : s) {
        if (c == '\n')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

}  // namespace

TEST(ArabicLineFixer, ShapesJoinedFormsInDrawingOrder) {
    // سلام: seen-lam-alef-meem. Drawn left to right the last letter comes first;
    // lam + alef join into one ligature.
    std::u32string got = U(ArabicLineFixer::ChangeALBText2("سلام"));
    EXPECT_EQ(got, (std::u32string{0xFEE1, 0xFEFC, 0xFEB3})) << "final meem, lam-alef final, initial seen";

    // Every Arabic letter of a real sentence ends up as a presentation form.
    std::u32string sentence = U(ArabicLineFixer::ChangeALBText2("تهانينا! لقد حصلت على جائزة"));
    for (char32_t c : sentence) EXPECT_FALSE(IsBaseArabic(c)) << std::hex << static_cast<unsigned>(c);
    EXPECT_EQ(sentence.back(), 0xFE97u) << "the first word's initial teh is drawn last (rightmost)";
}

TEST(ArabicLineFixer, MixedLatinDigitsAndDiacritics) {
    struct Case {
        const char* what;
        std::string in;
        std::u32string expected;
    };
    const Case cases[] = {
        // Digits keep their Western form and their own order; the Arabic around
        // them reads right to left.
        {"digits inside Arabic", "لديك 300 ماسة",
         U(ArabicLineFixer::FixLine("ماسة", false, false) + " 300 " +
           ArabicLineFixer::FixLine("لديك", false, false))},
        // A Latin word keeps its letter order and sits where the Arabic order puts it.
        {"Latin word", "مستوى VIP", U("VIP ") + U(ArabicLineFixer::FixLine("مستوى", false, false))},
        // Diacritics are dropped; the letters join as without them.
        {"diacritics dropped", "سَلَامٌ", U(ArabicLineFixer::FixLine("سلام", false, false))},
        {"placeholder kept", "المستوى {0}", U("{0} ") + U(ArabicLineFixer::FixLine("المستوى", false, false))},
        {"Latin only", "OK", U("OK")},
        {"empty", "", U("")},
    };
    for (const Case& c : cases) EXPECT_EQ(U(ArabicLineFixer::ChangeALBText2(c.in)), c.expected) << c.what;

    EXPECT_EQ(U(ArabicLineFixer::FixLine("12", false, true)), (std::u32string{0x0661, 0x0662}))
        << "Eastern digits only when asked";
    std::u32string kept = U(ArabicLineFixer::FixLine("سَ", true, false));
    EXPECT_EQ(kept.size(), 2u) << "diacritics shown when asked";
}

TEST(ArabicLineFixer, LinesAreShapedOneByOne) {
    const std::string first = "مرحبا", second = "", third = "العب الآن 5";
    std::string fixed = ArabicLineFixer::ChangeALBText2(first + "\n" + second + "\n" + third);
    std::vector<std::string> lines = Lines(fixed);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], ArabicLineFixer::ChangeALBText2(first));
    EXPECT_EQ(lines[1], "") << "an empty line stays empty";
    EXPECT_EQ(lines[2], ArabicLineFixer::ChangeALBText2(third));
    for (char32_t c : U(lines[0])) EXPECT_TRUE(IsPresentationForm(c));
    // A trailing line feed keeps its (empty) last line.
    EXPECT_EQ(Lines(ArabicLineFixer::ChangeALBText2("مرحبا\n")).size(), 2u);
}

TEST(ArabicLineFixer, AngleBracketsAreSwapped) {
    EXPECT_EQ(ArabicLineFixer::ChangeALBText2("a<b"), "a>b");
    EXPECT_EQ(ArabicLineFixer::ChangeALBText2("x>y<z"), "x<y>z");
    EXPECT_EQ(ArabicLineFixer::ChangeALBText2("@#@"), ">") << "the swap's placeholder is not escaped";
    // Inside Arabic the swap is the mirroring: "a < b" read right to left
    // shows the bracket that opens towards the left-hand letter.
    std::u32string ar = U(ArabicLineFixer::ChangeALBText2("أ<ب"));
    ASSERT_EQ(ar.size(), 3u);
    EXPECT_EQ(ar[1], U'>');
}

TEST(ArabicLineFixer, StyleTagsSurviveAroundWhatTheyColour) {
    // The queue line: the coloured figure must stay coloured after reordering.
    const std::string line = "ترتيبك الحالي في الطابور:  <color=#00AB02>9980</color>";
    std::string fixed = ArabicLineFixer::ChangeALBText2(line);
    EXPECT_EQ(fixed.rfind("<color=#00AB02>9980</color>", 0), 0u) << fixed;
    EXPECT_EQ(RichText::StripMarkup(fixed),
              ArabicLineFixer::ChangeALBText2("ترتيبك الحالي في الطابور:  9980"));

    // A coloured Arabic word: the tag wraps the same shaped word.
    std::string word = ArabicLineFixer::FixLine("ماسة", false, false);
    std::string coloured = ArabicLineFixer::ChangeALBText2("لديك <color=#FFD800>ماسة</color> واحدة");
    EXPECT_NE(coloured.find("<color=#FFD800>" + word + "</color>"), std::string::npos) << coloured;

    // Nested tags stay nested and every tag is closed.
    std::string nested = ArabicLineFixer::ChangeALBText2("<b>اربح <color=red>100</color></b>");
    EXPECT_EQ(nested, "<b><color=red>100</color> " + ArabicLineFixer::FixLine("اربح", false, false) + "</b>");
    // Markup the label kit would not take is plain text: read right to left its
    // outer brackets trade places, and every bracket is swapped.
    EXPECT_EQ(ArabicLineFixer::ChangeALBText2("<u>x</u>"), "<u<x>/u>");
}
