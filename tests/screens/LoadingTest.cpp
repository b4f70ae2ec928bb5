// The first screens of a launch: loading bar, consent, the entry into the
// game and the routing of new and returning players.

#include <algorithm>

#include "LaunchFixture.h"
#include "engine/canvas/Image.h"
#include "localization/Localization.h"
#include "screens/UIAgree_61.h"
#include "screens/UILoading_61.h"

namespace screens_test {
namespace {

// Drives a launched session frame by frame and compares the loading screen's widgets, the record
// in memory, and the track log and preferences on disk with what each scenario expects. Tests can
// tap the tick box or the links while the bar still fills, then run frames until the game is
// entered or the agreement pop-up appears. Tests that relaunch for several cases close the session
// and empty the data folder after each case, so the next one starts as a new install.
class LoadingTest : public LaunchTest {
protected:
    UILoading_61* Loading() { return Screen<UILoading_61>(EUITYPE::UILoading_61); }
    static bool Has(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
};

TEST_F(LoadingTest, FirstLaunchWithRewardsEntersTheGameAndOffersTheGameChoice) {
    Launch();
    UILoading_61* loading = Loading();
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(Shown(EUITYPE::UIEffect_61));
    EXPECT_TRUE(loading->agreeNode->activeSelf());
    EXPECT_TRUE(loading->firstLogin->activeSelf());
    EXPECT_TRUE(loading->agreeGou->activeSelf());
    EXPECT_FALSE(loading->xieYiText2->gameObject->activeSelf());
    EXPECT_EQ(loading->xieYiText->Hyperlinks(), (std::vector<std::string>{"Privacy Policy", "Terms of Use"}));
    EXPECT_EQ(loading->progressText->text(), "0%");

    // The wheel turns steadily while the bar fills.
    Run(0.5f);
    // Half a second is 30 frames, and at one turn per second the wheel stands near 180 degrees
    // whichever way it turns. Adding 360 before the remainder brings a negative angle into range:
    // -170 becomes 190, still within the tolerance of 20.
    const float angle = loading->lunzi->localEulerAngles().z;
    EXPECT_NEAR(std::fmod(angle + 360.0f, 360.0f), 180.0f, 20.0f);
    EXPECT_GT(loading->progress->fillAmount(), 0.0f);
    EXPECT_NE(loading->progressText->text().find(" %"), std::string::npos);

    RunToEntry();
    EXPECT_NE(MainManager::Instance()->_currentLevelObj.Get(), nullptr);
    EXPECT_TRUE(Shown(EUITYPE::UIGameTop_61));
    EXPECT_TRUE(Opened(EUITYPE::UIChooseGame_61));
    EXPECT_FALSE(Opened(EUITYPE::UIGuide_61));
    EXPECT_TRUE(Record().hasAgree);
    EXPECT_TRUE(Record().WZIsOpen);
    EXPECT_EQ(Tracked(), (std::vector<std::string>{"gb01_alluser", "gb02_aduser", "gb03_gamestart"}));
    EXPECT_FALSE(Has(Record().hasSendEvent, "get_0"));

    Quit();
    // Each fallback below is the opposite of the expected value, so a key missing from the file
    // fails the check instead of passing it.
    nlohmann::json stored = StoredRecord();
    EXPECT_EQ(stored.value("hasAgree", false), true);
    EXPECT_EQ(stored.value("WZIsOpen", false), true);
}

TEST_F(LoadingTest, FirstLaunchWithoutRewardsIsAPlainPuzzle) {
    // Has to be set before Launch(), which copies it into the economy and level switches after
    // resetting them.
    rewards = false;
    Launch();
    RunToEntry();
    EXPECT_NE(MainManager::Instance()->_currentLevelObj.Get(), nullptr);
    EXPECT_FALSE(Screen(EUITYPE::UIGameTop_61));
    EXPECT_FALSE(Opened(EUITYPE::UIChooseGame_61));
    EXPECT_FALSE(Opened(EUITYPE::UIGuide_61));
    EXPECT_TRUE(Record().hasAgree);
    EXPECT_FALSE(Record().WZIsOpen);
    EXPECT_EQ(Tracked(), std::vector<std::string>{"gb01_alluser"});
}

// A returning player who agreed and chose games skips consent and choice;
// the guide comes back only while it is not done.
TEST_F(LoadingTest, LaterLaunchSkipsConsentAndChoice) {
    for (int hasGuide : {1, 0}) {
        SCOPED_TRACE("hasGuide " + std::to_string(hasGuide));
        Launch();
        RunToEntry();
        // The record is edited in memory and reaches the disk through Quit(), from where the
        // second launch reads it.
        Record().arrSelectSkinId = {1, 2, 3};
        Record().hasGuide = hasGuide;
        Quit();

        // Opened() also searches the captured log, where the first launch may already have asked
        // for the game choice. Left in place, that old line would make the check below fail.
        log.Clear();
        Launch();
        UILoading_61* loading = Loading();
        ASSERT_NE(loading, nullptr);
        EXPECT_FALSE(loading->agreeNode->activeSelf());
        EXPECT_FALSE(loading->firstLogin->activeSelf());
        EXPECT_TRUE(loading->xieYiText2->gameObject->activeSelf());
        RunToEntry();
        EXPECT_FALSE(Screen(EUITYPE::UIAgree_61));
        EXPECT_FALSE(Opened(EUITYPE::UIChooseGame_61));
        EXPECT_EQ(Opened(EUITYPE::UIGuide_61), hasGuide == 0);
        EXPECT_TRUE(Shown(EUITYPE::UIGameTop_61));
        // Every start event is once per install.
        EXPECT_TRUE(Tracked().empty());
        Quit();
        // Removed only after Quit(), since quitting saves the record and would leave this round's
        // state for the next one.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
}

// The tick box decides whether the full bar asks once more.
TEST_F(LoadingTest, UntickedBoxAsksThroughTheAgreementPopUp) {
    struct Case {
        int taps;
        bool asks;
    };
    // The box starts ticked: no tap leaves it so, one tap clears it and brings the pop-up, a
    // second ticks it again.
    for (Case c : {Case{0, false}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(std::to_string(c.taps) + " taps on the tick box");
        Launch();
        for (int i = 0; i < c.taps; ++i) Tap(EUITYPE::UILoading_61, "agreeNode/btnAgree");
        EXPECT_EQ(Loading()->isAgree, c.taps % 2 == 0);
        EXPECT_EQ(Loading()->agreeGou->activeSelf(), c.taps % 2 == 0);
        ASSERT_TRUE(RunUntil([this] { return Entered() || Screen(EUITYPE::UIAgree_61); }, 20));
        EXPECT_EQ(Screen(EUITYPE::UIAgree_61) != nullptr, c.asks);
        if (c.asks) {
            EXPECT_NE(Loading(), nullptr) << "the game is not entered before the player agrees";
            EXPECT_FALSE(Record().hasAgree);
            Run(2.0f);  // the pop-up's opening animation holds every button
            Tap(EUITYPE::UIAgree_61, "Panel/btnYes");
            Run(0.4f);
            EXPECT_FALSE(Entered()) << "the game is entered after the closing animation";
            RunToEntry();
            EXPECT_FALSE(Screen(EUITYPE::UIAgree_61));
        }
        EXPECT_TRUE(Record().hasAgree);
        EXPECT_TRUE(Opened(EUITYPE::UIChooseGame_61));
        Quit();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
}

TEST_F(LoadingTest, RefusingTheAgreementQuitsAndKeepsTheConsentOpen) {
    Launch();
    // One tap clears the box; with it ticked, the full bar would enter the game and the pop-up
    // would never come.
    Tap(EUITYPE::UILoading_61, "agreeNode/btnAgree");
    ASSERT_TRUE(RunUntil([this] { return Screen(EUITYPE::UIAgree_61) != nullptr; }, 20));
    Run(2.0f);
    Tap(EUITYPE::UIAgree_61, "Panel/btnNo");
    Run(0.5f);
    EXPECT_TRUE(session->QuitRequested());
    EXPECT_TRUE(session->Engine().QuitRequested());
    // Saved and flushed by the quit itself, before the platform loop ends.
    nlohmann::json stored = StoredRecord();
    // StoredRecord() gives null when the file has no record, and value() throws on anything but an
    // object, so the test stops here first.
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored.value("hasAgree", true), false);
    EXPECT_FALSE(MainManager::Instance()->_currentLevelObj.Get());

    // The refused session is still held at this point; Launch() quits it before it starts the next
    // one from the same folder.
    Launch();
    ASSERT_NE(Loading(), nullptr);
    EXPECT_TRUE(Loading()->agreeNode->activeSelf());
}

// Links of the consent line open the host's pages, whichever language drew them.
TEST_F(LoadingTest, ConsentLinksOpenThePolicyPages) {
    Launch();
    UILoading_61* loading = Loading();
    ASSERT_NE(loading, nullptr);
    TapLink(loading->xieYiText.Get(), 0);
    TapLink(loading->xieYiText.Get(), 1);
    EXPECT_EQ(Jumps(), (std::vector<std::string>{"PrivacyCenter", "TermsUseCenter"}));
    EXPECT_TRUE(log.Has("Privacy Policy"));

    struct Case {
        const char* words;
        int kind;
    };
    // Kind 1 is the privacy policy, 2 the terms and 0 an unknown text. Case matters: "Privacy
    // Policy" is known, while "privacy policy" gives 0.
    for (Case c : {Case{"Política de Privacidade", 1}, Case{"Nutzungsbedingungen", 2}, Case{"秘密規約", 1},
                   Case{"Kullanım Koşulları", 2}, Case{"Gizlilik Politikası", 1}, Case{"privacy policy", 0},
                   Case{"", 0}})
        EXPECT_EQ(UILoading_61::LinkKind(c.words), c.kind) << c.words;

    // Every shipped translation's two links are known, in either order.
    for (const char* code :
         {"en", "pt", "ms", "in", "th", "vi", "es", "ru", "fr", "de", "hi", "ja", "ko", "tr", "ar", "fil"}) {
        // The label stands alone and only splits the cell's markup into link texts. Sorting the
        // kinds lets {2, 1} pass as {1, 2}, while an unknown link adds a 0 and fails.
        engine::Text probe;
        probe.SetText(Localization::RawCell(UILoading_61::XieYiKey, code));
        std::vector<int> kinds;
        for (const auto& w : probe.Hyperlinks()) kinds.push_back(UILoading_61::LinkKind(w));
        std::sort(kinds.begin(), kinds.end());
        EXPECT_EQ(kinds, (std::vector<int>{1, 2})) << code;
    }

    // Arabic shows its cell as stored, markup and all.
    const std::string before = Localization::curLanguage;
    // The language is shared static state, so it is put back straight after the refresh, before
    // the checks run.
    Localization::curLanguage = "ar";
    loading->RefreshXieYi();
    Localization::curLanguage = before;
    EXPECT_EQ(loading->xieYiText->text(), Localization::RawCell(UILoading_61::XieYiKey, "ar"));
    EXPECT_EQ(loading->xieYiText2->text(), loading->xieYiText->text());
}

}  // namespace
}  // namespace screens_test
