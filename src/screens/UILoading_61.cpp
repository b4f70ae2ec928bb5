/*
 * Runs the loading screen from its first frame to the start of a level. OnEnter resets the consent
 * box and the bar, then gives SDKManager the means to read and move the fill, write the label and
 * report the end. That report reaches OnLoadingFull, which calls EnterGame directly or passes it
 * to the agreement pop-up as its callback. Link clicks take a separate path: OnUIMessage turns the
 * message into a hyperlink, and OnClickHy opens the page LinkKind picks.
 */
#include "screens/UILoading_61.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/App_61.h"
#include "audio/AudioManage_61.h"
#include "audio/MusicEnum.h"
#include "economy/WZManage_61.h"
#include "engine/core/Log.h"
#include "engine/resources/TemplateContext.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformTweens.h"
#include "gameplay/MainManager.h"
#include "localization/Localization.h"
#include "sdk/game/SDKManager.h"
#include "ui/UIManager.h"

namespace {

// Link words of the consent line, per language. The first twelve of each list
// are the words the store pages were set up for; the rest are the words our
// own Korean, Turkish, Filipino and Arabic lines carry (Arabic as the label
// shows it: joined forms in drawing order), so every shipped line's links open.
constexpr std::array<std::string_view, 16> kPrivacyWords = {
    "Privacy Policy",
    "Política de Privacidad",
    "Política de Privacidade",
    "Dasar Privasi",
    "Kebijakan Privasi",
    "นโยบายความเป็นส่วนตัว",
    "политика конфиденциальности",
    "chính sách bảo mật",
    "Politique de confidentialité",
    "Datenschutzbestimmungen",
    "गोपनीयता नीति",
    "秘密規約",
    "개인정보 처리방침",
    "Gizlilik Politikası",
    "Patakaran sa Privacy",
    "\uFE94\uFEF4\uFEBB\uFEEE\uFEBC\uFEA8\uFEDF\uFE8D \uFE94\uFEB3\uFE8E\uFEF4\uFEB3",
};
// Follows the language order of kPrivacyWords. A new language needs an entry in both lists and a
// larger array size; a size above the number of entries would leave empty ones, and those match an
// empty text.
constexpr std::array<std::string_view, 16> kTermsWords = {
    "Terms of Use",
    "Términos de Uso",
    "Termos de Uso",
    "Syarat Penggunaan",
    "Ketentuan Penggunaan",
    "ข้อตกลงผู้ใช้",
    "Условия использования",
    "Điều khoản Sử dụng",
    "Conditions d'utilisation",
    "Nutzungsbedingungen",
    "उपयोग की शर्तें",
    "使用条件",
    "이용약관",
    "Kullanım Koşulları",
    "Mga Tuntunin ng Paggamit",
    "\uFEE1\uFE8D\uFEAA\uFEA8\uFE98\uFEB3\uFEFB\uFE8D \uFEC1\uFEED\uFEAE\uFEB7",
};

// Compares the whole text exactly, including case and spaces: "Terms of Use" is found, "terms of
// use" or a trailing space is not. Changed link words in a translation therefore need the same
// change in the lists.
template <size_t N>
bool In(const std::array<std::string_view, N>& list, const std::string& words) {
    return std::find(list.begin(), list.end(), std::string_view(words)) != list.end();
}

void SetActive(engine::GameObject* obj, bool active) {
    if (obj) obj->SetActive(active);
}

GameData* Record() {
    return App_61::gameData.get();
}

}  // namespace

void UILoading_61::OnEnter() {
    UIBase::OnEnter();
    if (engine::Transform* wheel = lunzi.Get()) {
        // Incremental loops add each turn to the last: a steady spin that never
        // snaps back, whatever angle the wheel had.
        engine::DORotate(wheel, engine::Vector3(0, 0, -360), 1, engine::RotateMode::FastBeyond360)
            ->SetEase(engine::Ease::Linear)
            ->SetLoops(-1, engine::LoopType::Incremental);
    }
    // A missing record counts as not agreed, so the consent row is shown. The second label is the
    // opposite case and appears just for players who agreed before.
    const bool agreed = Record() && Record()->hasAgree;
    SetActive(firstLogin.Get(), !agreed);
    SetActive(agreeNode.Get(), !agreed);
    if (engine::Text* t = xieYiText2.Get()) t->gameObject->SetActive(agreed);

    // Set again on each entry, together with the tick mark, so the flag and what the player sees
    // start out equal.
    isAgree = true;
    SetActive(agreeGou.Get(), true);
    if (engine::Image* bar = progress.Get()) bar->SetFillAmount(0);
    if (engine::Text* t = progressText.Get()) t->SetText("0%");

    // The callbacks below run later, when this screen may be gone. They hold Refs and check them
    // on each use, so a late call does nothing and a late read returns 0.
    engine::Ref<engine::Image> bar(progress.Get());
    engine::Ref<engine::Text> label(progressText.Get());
    engine::Ref<UILoading_61> self(this);
    LoadingFill fill;
    fill.get = [bar] { return bar ? bar->fillAmount() : 0.0f; };
    fill.set = [bar](float v) {
        if (engine::Image* b = bar.Get()) b->SetFillAmount(v);
    };
    SDKManager::OnGameEnter(std::move(fill), engine::Action([self] {
                                if (UILoading_61* me = self.Get()) me->OnLoadingFull();
                            }),
                            [label](const std::string& text) {
                                if (engine::Text* t = label.Get()) t->SetText(text);
                            });

    RefreshXieYi();
    WZManage_61::SendEventOnece("gb01_alluser");
}

void UILoading_61::RefreshXieYi() {
    // The Arabic cell is shown as stored: the line fixer would break the markup.
    const std::string line = Localization::curLanguage == "ar" ? Localization::RawCell(XieYiKey, "ar")
                                                               : Localization::GetValue(XieYiKey);
    for (engine::Text* t : {xieYiText.Get(), xieYiText2.Get()}) {
        if (!t) continue;
        // Without a current font the label keeps the one from its template.
        if (Localization::curFont) t->font = Localization::curFont;
        t->SetText(line);
    }
}

void UILoading_61::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnAgree") {
        isAgree = !isAgree;
        // Only the flag and the mark change here; the choice is acted on when the bar is full, so
        // the player may toggle it until then.
        SetActive(agreeGou.Get(), isAgree);
        return;
    }
    UIBase::MyClick(btnTag, obj);
}

int UILoading_61::LinkKind(const std::string& words) {
    if (In(kPrivacyWords, words)) return 1;
    if (In(kTermsWords, words)) return 2;
    return 0;
}

void UILoading_61::OnClickHy(const engine::TextHyperlink* node) {
    // Played before the null check, so a click beside a link still sounds but opens nothing.
    if (auto* audio = App_61::AudioManage_61.get()) audio->PlayEffect(MusicEnum::button);
    if (!node) return;
    engine::Log::Warning(node->text);
    switch (LinkKind(node->text)) {
        case 1:
            SDKManager::Jump2PrivacyCenter("");
            break;
        case 2:
            SDKManager::Jump2TermsUse("");
            break;
        default:
            break;
    }
}

void UILoading_61::OnLoadingFull() {
    // The spin loops without end, so it has to be stopped by hand.
    if (engine::Transform* wheel = lunzi.Get()) engine::DOKill(wheel);
    if (isAgree) {
        EnterGame();
        return;
    }
    // EnterGame is static and the lambda captures nothing, so the pop-up can call it without
    // needing this screen.
    if (UIManager* ui = UIManager::Instance())
        ui->OpenUI(EUITYPE::UIAgree_61, engine::Params::Of(engine::Action([] { EnterGame(); })));
}

void UILoading_61::EnterGame() {
    GameData* data = Record();
    UIManager* ui = UIManager::Instance();
    // Checked before anything changes, so a failure leaves the loading screen open and the record
    // untouched.
    if (!data || !ui) {
        engine::Log::Error("UILoading_61: no player record or screen manager; the game cannot be entered");
        return;
    }
    WZManage_61::ListenerWzIsOpen();
    ui->CloseUI(EUITYPE::UILoading_61);
    if (MainManager* mm = MainManager::Instance())
        mm->CreateLevel(data->level);
    else
        engine::Log::Error("UILoading_61: no MainManager in the scene; no level is built");
    ui->OpenUI(EUITYPE::MainGamePanel);
    // Read once after the level is built, so the top bar, the guide and the stored flag all follow
    // the same answer.
    const bool wz = WZManage_61::wzIsOpen();
    if (wz) ui->OpenUI(EUITYPE::UIGameTop_61);
    // Consent is stored here, on the way shared by the ticked box and the pop-up's "btnYes"; until
    // then it keeps its old value.
    data->hasAgree = true;

    // A chosen skin marks a returning player, who never reaches the events and the game choice
    // below. With hasGuide 0 and the features on, the guide opens over the game.
    if (!data->arrSelectSkinId.empty()) {
        if (data->hasGuide == 0 && wz) ui->OpenUI(EUITYPE::UIGuide_61);
        return;
    }
    // Stored for a new player even when the features are off, hence before the return.
    data->WZIsOpen = wz;
    if (!wz) return;
    // "get_0" goes first on purpose: the once-only rule lets it through only
    // after "gb02_aduser", so a player who had the features from the start is
    // never counted as one who gained them later.
    WZManage_61::SendEventOnece("get_0");
    WZManage_61::SendEventOnece("gb02_aduser");
    WZManage_61::SendEventOnece("gb03_gamestart");
    ui->OpenUI(EUITYPE::UIChooseGame_61);
}

bool UILoading_61::OnUIMessage(const engine::UIMessage& message) {
    if (message.method == "OnClickHy") {
        // Lives on the stack for this one call, so OnClickHy must not keep the pointer.
        engine::TextHyperlink node;
        node.label = message.sender ? message.sender->GetComponent<engine::Text>() : nullptr;
        node.index = message.value;
        node.text = message.text;
        // An empty text means the click hit no link and is passed on as null. The message counts
        // as handled either way and does not reach the base class.
        OnClickHy(message.text.empty() ? nullptr : &node);
        return true;
    }
    return UIBase::OnUIMessage(message);
}

void UILoading_61::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    // The base class reads its own fields first; the parts resolved here are what OnEnter and
    // RefreshXieYi later work on.
    UIBase::Deserialize(fields, ctx);
    progress = ctx.ResolveComponent<engine::Image>(fields, "progress");
    progressText = ctx.ResolveComponent<engine::Text>(fields, "progressText");
    lunzi = ctx.ResolveComponent<engine::Transform>(fields, "lunzi");
    firstLogin = ctx.ResolveObject(fields, "firstLogin");
    agreeNode = ctx.ResolveObject(fields, "agreeNode");
    agreeGou = ctx.ResolveObject(fields, "agreeGou");
    xieYiText = ctx.ResolveComponent<engine::Text>(fields, "xieYiText");
    xieYiText2 = ctx.ResolveComponent<engine::Text>(fields, "xieYiText2");
}
