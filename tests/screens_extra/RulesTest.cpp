// The instructions and skin rules: their texts, the late scrolling, the
// contact button and right-to-left alignment.

#include "ScreensFixture.h"
#include "screens/extra/UIInstructions_61.h"
#include "screens/extra/UISkinRules_61.h"

namespace extra_test {
namespace {

using Anchor = engine::TextAnchor;

// Scrolling is checked at three moments: off at opening, still off at 1.7 s and on at 1.9 s.
// Turning it on earlier or later than that window fails the test.
TEST_F(ScreensTest, InstructionsScrollOnlyOnceTheContactButtonHasGrown) {
    ui->OpenUI(EUITYPE::UIInstructions_61);
    auto* p = Screen<UIInstructions_61>(EUITYPE::UIInstructions_61);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->scroll->vertical);
    EXPECT_EQ(p->contentText->text(), Localization::GetValue(UIInstructions_61::InstructionsKey));
    // Guards the comparison above, which two empty strings would also pass.
    EXPECT_FALSE(p->contentText->text().empty()) << "the key is a row of the language table";
    Advance(1.7f);
    EXPECT_FALSE(p->scroll->vertical);
    Advance(0.2f);
    EXPECT_TRUE(p->scroll->vertical);

    Press(p, "Panel/btnContactUs");
    Advance(0.3f);
    EXPECT_EQ(host->jumps, std::vector<std::string>{"Email|"});
    EXPECT_NE(Screen(EUITYPE::UIInstructions_61), nullptr) << "stays open";
    Press(p, "Panel/btnClose");
    Advance(1);
    EXPECT_EQ(Screen(EUITYPE::UIInstructions_61), nullptr);
}

TEST_F(ScreensTest, RulesTextsTurnRightAlignedInArabic) {
    struct Case {
        const char* language;
        Anchor instructions, rules;
    };
    // Both screens are reopened for each language, because alignment and text are checked right
    // after opening. The two differ in vertical anchor, upper against middle, and Arabic changes
    // just the horizontal side.
    for (const Case c : {Case{"en", Anchor::UpperLeft, Anchor::MiddleLeft},
                         Case{"ar", Anchor::UpperRight, Anchor::MiddleRight}}) {
        SCOPED_TRACE(c.language);
        // Set before the screens open, so that they pick it up while they are being set up.
        Localization::curLanguage = c.language;
        ui->OpenUI(EUITYPE::UIInstructions_61);
        ui->OpenUI(EUITYPE::UISkinRules_61);
        auto* instructions = Screen<UIInstructions_61>(EUITYPE::UIInstructions_61);
        auto* rules = Screen<UISkinRules_61>(EUITYPE::UISkinRules_61);
        EXPECT_EQ(instructions->contentText->alignment, c.instructions);
        EXPECT_EQ(rules->contentText->alignment, c.rules);
        // Arabic goes in logical order with its shaper, so the label wraps it
        // before each line is ordered; other languages show the lookup.
        const bool ar = c.language == std::string("ar");
        EXPECT_EQ(rules->contentText->text(), ar ? Localization::RawCell(UISkinRules_61::SkinRulesKey, "ar")
                                                 : Localization::GetValue(UISkinRules_61::SkinRulesKey));
        // The shaper must be absent for English as well as present for Arabic; a shaper left on
        // the wrong language fails here.
        EXPECT_EQ(rules->contentText->lineShaper != nullptr, ar);
        EXPECT_FALSE(rules->contentText->text().empty());
        ui->CloseUI(EUITYPE::UIInstructions_61);
        ui->CloseUI(EUITYPE::UISkinRules_61);
        Frame();
    }
    // The language is static and outlives this test's screens, so it is put back.
    Localization::curLanguage = "en";
}

TEST_F(ScreensTest, SkinRulesCloseFromEitherButton) {
    // Both buttons are called btnClose, so the paths differ by parent, and the screen is opened
    // again for the second one.
    for (const char* path : {"Panel/btnClose", "Panel/Ok/btnClose"}) {
        SCOPED_TRACE(path);
        ui->OpenUI(EUITYPE::UISkinRules_61);
        // Lets the opening finish before the button is pressed.
        Advance(2);
        Press(Screen(EUITYPE::UISkinRules_61), path);
        Advance(1);
        EXPECT_EQ(Screen(EUITYPE::UISkinRules_61), nullptr);
    }
}

}  // namespace
}  // namespace extra_test
