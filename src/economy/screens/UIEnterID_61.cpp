/*
 * Shows the picture of the game it was opened with and holds the player until some text is
 * entered. A submit with text closes the screen and hands CloseAni a callback that opens the order
 * pop-up with the same game and level flag; the close button just closes.
 */
#include "economy/screens/UIEnterID_61.h"

#include "economy/screens/ScreenKit.h"
#include "engine/core/Log.h"
#include "engine/resources/TemplateContext.h"
#include "ui/UIManager.h"

void UIEnterID_61::Init(const engine::Params& params) {
    if (const SkinExchange* g = params.Ptr<SkinExchange>(0))
        data = *g;
    else
        engine::Log::Error("UIEnterID_61: parameter 0 is not a game record");
    isLevel = params.GetBool(1);
    ScreenKit::SetSprite(gameImage.Get(), url + data.chooseGameImg, false);
}

void UIEnterID_61::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnSubmit") {
        engine::InputField* field = input.Get();
        if (!field || field->text().empty()) {
            ScreenKit::ShowTip(kEmptyIdTip);
            return;
        }
        if (submitted) return;
        submitted = true;
        // Copies, because the callback captures values and not this: it can then run without
        // reading the screen, whatever has become of it by that time.
        SkinExchange game = data;
        bool level = isLevel;
        CloseAni([game, level] {
            if (UIManager* ui = UIManager::Instance())
                ui->OpenUI(EUITYPE::UIOrderTip_61, engine::Params::Of(game, level));
        });
    } else if (btnTag == "btnClose") {
        CloseAni(nullptr);
    } else {
        UIBaseAni_61::MyClick(btnTag, obj);
    }
}

void UIEnterID_61::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    UIBaseAni_61::Deserialize(fields, ctx);
    input = ctx.ResolveComponent<engine::InputField>(fields, "input");
    gameImage = ctx.ResolveComponent<engine::Image>(fields, "gameImage");
}
