/*
 * Fills a rules pop-up with a localized text on entry, taking the font, alignment and lookup steps
 * from UIInstructions_61, and closes it on btnClose.
 */
#include "screens/extra/UISkinRules_61.h"

#include "engine/resources/TemplateContext.h"
#include "screens/extra/UIInstructions_61.h"

using namespace engine;

const std::string UISkinRules_61::SkinRulesKey =
    "·Collect skin pieces by playing the game. \n\n"
    "·Watch the video to speed up the collection of pieces. \n\n"
    "·Cheating is strictly prohibited.\n\n"
    "·Once collected, enter the correct Player ID to redeem.";

void UISkinRules_61::OnEnter() {
    // The base entry step runs here, whereas UIInstructions_61 skips it and calls OpenAni itself.
    UIBaseAni_61::OnEnter();
    UIInstructions_61::ShowLanguageText(contentText.Get(), SkinRulesKey);
}

void UISkinRules_61::MyClick(const std::string& btnTag, GameObject* obj) {
    if (btnTag == "btnClose") {
        CloseAni(nullptr);
        return;
    }
    UIBaseAni_61::MyClick(btnTag, obj);
}

// Binds contentText, which OnEnter reads; ShowLanguageText tolerates an unbound label.
void UISkinRules_61::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    UIBaseAni_61::Deserialize(f, ctx);
    contentText = ctx.ResolveComponent<Text>(f, "contentText");
}
