/*
 * Runs a pop-up that shows one long text and keeps its scroll view still until the opening
 * animation calls back. Deserialize binds the label and scroll view that OnEnter uses; the contact
 * and close tags are handled here and other tags go to the base class. ShowLanguageText is static
 * and also serves UISkinRules_61, so a change to it alters both pop-ups.
 */
#include "screens/extra/UIInstructions_61.h"

#include "engine/resources/TemplateContext.h"
#include "localization/Localization.h"
#include "sdk/game/SDKManager.h"

using namespace engine;

// The whole text is the key handed to Localization::ShowText, so changing even a space or line
// break changes what is looked up.
const std::string UIInstructions_61::InstructionsKey =
    "· Collect skin pieces and rewards by playing the game. \n\n"
    "· Cheating is strictly prohibited, if found, we will cancel all rewards. \n\n\n"
    "NOTE: \n\n"
    "This app does not provide any cheating method to hack game tricks. We simply transfer the game "
    "currency from the official website for purchasing that product. By using our app your gamer account "
    "with any of game will not ban/suspend. \n\n"
    "* We won't collect, store or disclose any of your personal information or information related to you "
    "without authorization. \n\n"
    "* All copyright and all rights reserved by respective game owners. \n\n"
    "* Any of the game company not affiliated with sponsors for this app. \n\n"
    "* Google is not the sponsor, nor is it involved in any this app promotions, competitions or prizes.";

// A null label is ignored. With no current font set, the label keeps the one it has.
void UIInstructions_61::ShowLanguageText(Text* label, const std::string& key) {
    if (!label) return;
    if (Localization::curFont) label->font = Localization::curFont;
    if (Localization::IsRightToLeft()) label->alignment = Localization::MirroredAlignment(label->alignment);
    Localization::ShowText(*label, key);
}

void UIInstructions_61::OnEnter() {
    // The template's object is active already: no base entry step.
    ScrollRect* view = scroll.Get();
    // Switched off before OpenAni, so the callback's switch back on comes last even if it runs at
    // once.
    if (view) view->vertical = false;
    // The callback checks a Ref instead of keeping the raw pointer, as the scroll view may be gone
    // by then.
    Ref<ScrollRect> held(view);
    OpenAni([held] {
        if (ScrollRect* s = held.Get()) s->vertical = true;
    });
    ShowLanguageText(contentText.Get(), InstructionsKey);
}

void UIInstructions_61::MyClick(const std::string& btnTag, GameObject* obj) {
    if (btnTag == "btnContactUs") {
        SDKManager::Jump2Email("");
        return;
    }
    if (btnTag == "btnClose") {
        CloseAni(nullptr);
        return;
    }
    UIBaseAni_61::MyClick(btnTag, obj);
}

void UIInstructions_61::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    UIBaseAni_61::Deserialize(f, ctx);
    contentText = ctx.ResolveComponent<Text>(f, "contentText");
    scroll = ctx.ResolveComponent<ScrollRect>(f, "scroll");
}
