/*
 * Shows the pack's amount on opening and hands it over once when claimed. OnEnter reads the amount
 * into addCount, and the claim passes that same field to PopupFlights::Diamonds, so the label and
 * the flight agree. The flight's callback closes the pop-up, and the guide opens only after that
 * close, if hasGuide is still 0.
 */
#include "economy/popups/UIDiamond_61.h"

#include "app/App_61.h"
#include "audio/AudioManage_61.h"
#include "audio/MusicEnum.h"
#include "economy/WZManage_61.h"
#include "economy/popups/PopupFlights.h"
#include "engine/core/NumberText.h"
#include "engine/resources/TemplateContext.h"
#include "ui/UILabel.h"
#include "ui/UIManager.h"

void UIDiamond_61::OnEnter() {
    UIBaseAni_61::OnEnter();
    addCount = WZManage_61::GetLiBaoDiamond();
    UILabel::Set(zuanShiText.Get(), "+" + engine::DefaultText(addCount));
    SetDelay(
        [] {
            if (auto* audio = App_61::AudioManage_61.get()) audio->PlayEffect(MusicEnum::gift_show);
        },
        0.5f);
}

void UIDiamond_61::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag != "btnClaim") {
        UIBaseAni_61::MyClick(btnTag, obj);
        return;
    }
    // One pack per showing, however fast the button is pressed again.
    if (claimed) return;
    claimed = true;
    // The pop-up's own position stands in when the icon is not set, so the flight still has a
    // starting point.
    engine::Transform* from = zuanShiIcon.Get() ? zuanShiIcon.Get() : transform();
    // The flight's callback runs later, so it holds a Ref and does nothing if the pop-up is gone
    // by then.
    engine::Ref<UIDiamond_61> self(this);
    PopupFlights::Diamonds(
        from->position(), addCount,
        [self] {
            if (UIDiamond_61* me = self.Get())
                me->CloseAni([] {
                    if (WZManage_61::Data().hasGuide != 0) return;
                    if (UIManager* ui = UIManager::Instance()) ui->OpenUI(EUITYPE::UIGuide_61);
                });
        },
        false);
}

void UIDiamond_61::Deserialize(const nlohmann::json& f, engine::TemplateContext& ctx) {
    UIBaseAni_61::Deserialize(f, ctx);
    zuanShiText = ctx.ResolveComponent<engine::Text>(f, "zuanShiText");
    zuanShiIcon = ctx.ResolveComponent<engine::Transform>(f, "zuanShiIcon");
}
