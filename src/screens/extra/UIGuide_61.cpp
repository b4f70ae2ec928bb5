#include "screens/extra/UIGuide_61.h"

#include <algorithm>

#include "economy/WZManage_61.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/core/NumberText.h"
#include "engine/resources/TemplateContext.h"
#include "engine/tween/TransformTweens.h"
#include "gameplay/LevelHooks.h"
#include "gameplay/MainManager.h"
#include "gameplay/ScreenLookup.h"
#include "localization/Localization.h"
#include "ui/IGuideTargets.h"
#include "ui/UIManager.h"

using namespace engine;

namespace {
constexpr const char* kLevelTip = "You need to complete Lv.300";
}  // namespace

void UIGuide_61::OnEnter() {
    UIBase::OnEnter();
    MainManager::GameState = GameState::Pause;
    ChangeGuideShow(false);
    nextGuide = [this] { WZGuide1(); };
    // The hand taps at its target for as long as the guide lives.
    if (Transform* h = hand.Get(); h && h->childCount() > 0)
        DOScale(h->GetChild(0), 0.85f, 0.45f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
}

void UIGuide_61::LateUpdate() {
    if (!nextGuide || closed) return;
    // A step that cannot start yet leaves itself in place for the next frame.
    std::function<void()> step = nextGuide;
    step();
}

Transform* UIGuide_61::FindTarget(EUITYPE screen, std::string_view field) {
    UIBase* s = ScreenLookup::OpenBase(screen);
    if (!s) return nullptr;
    if (auto* offered = dynamic_cast<IGuideTargets*>(s))
        if (Transform* t = offered->GuideTarget(field)) return t;
    GameObject* found = s->gameObject->FindInChildren(field);
    return found ? found->transform() : nullptr;
}

void UIGuide_61::WZGuide1() {
    Transform* target = FindTarget(EUITYPE::UIGameTop_61, "btnZuanSi");
    // The top bar names the button object after its press ("btnZhuanShi").
    if (!target) target = FindTarget(EUITYPE::UIGameTop_61, "btnZhuanShi");
    if (!target) {
        if (!waitingForTopBar) Log::Warning("UIGuide_61: the top bar is not open; the guide waits for it");
        waitingForTopBar = true;
        return;
    }
    nextGuide = nullptr;
    WZManage_61::SendEvent("guide_01");
    ShowGuide(
        target, "Enter redeem page", [this] { nextGuide = [this] { WZGuide2(); }; }, false);
}

void UIGuide_61::WZGuide2() {
    RedeemStep(
        1, "You can choose one of the games you want to redeem.",
        [this] { nextGuide = [this] { WZGuide3(); }; }, false, 0.7f);
}

void UIGuide_61::WZGuide3() {
    RedeemStep(
        2, "Collect enough diamonds to redeem to your player ID.",
        [this] { nextGuide = [this] { WZGuide4(); }; }, false, 0);
}

void UIGuide_61::WZGuide4() {
    // The level the redeem asks for is a setting: the translation is completed
    // here and shown as it is.
    std::string tip = Localization::GetValue(kLevelTip);
    if (tip.empty()) tip = kLevelTip;
    if (size_t at = tip.find("300"); at != std::string::npos)
        tip.replace(at, 3, DefaultText(WZManage_61::diamond_maxLevel));
    if (!UIManager::Instance() || !ScreenLookup::OpenBase(EUITYPE::UIWithdraw_61)) return;
    nextGuide = nullptr;
    Transform* target = FindTarget(EUITYPE::UIWithdraw_61, "guidTarget3");
    auto cb = [this] { nextGuide = [this] { WZGuide5(); }; };
    if (!target) {
        Log::Error("UIGuide_61: the redeem list has no guidTarget3; step 4 is skipped");
        cb();
        return;
    }
    Show(target, tip, true, cb, false);
}

void UIGuide_61::WZGuide5() {
    RedeemStep(
        4, "You can also exchange gold coins for diamonds.", [this] { nextGuide = [this] { WZGuide6(); }; },
        false, 0);
}

void UIGuide_61::WZGuide6() {
    RedeemStep(
        5, "", [this] { Finish(); }, true, 0);
}

bool UIGuide_61::RedeemStep(int n, const std::string& tip, std::function<void()> cb, bool isDestory,
                            float delay) {
    if (!ScreenLookup::OpenBase(EUITYPE::UIWithdraw_61)) return false;
    nextGuide = nullptr;
    auto show = [this, n, tip, cb, isDestory] {
        const std::string field = "guidTarget" + std::to_string(n);
        Transform* target = FindTarget(EUITYPE::UIWithdraw_61, field);
        if (!target) {
            // A missing target must not leave an invisible guide over the game.
            Log::Error("UIGuide_61: the redeem list has no " + field + "; step " + std::to_string(n + 1) +
                       " is skipped");
            cb();
            if (isDestory) CloseGuide();
            return;
        }
        ShowGuide(target, tip, cb, isDestory);
    };
    if (delay > 0)
        SetDelay(show, delay);
    else
        show();
    return true;
}

void UIGuide_61::ShowGuide(Transform* target, const std::string& tip, std::function<void()> cb,
                           bool isDestory) {
    Show(target, tip, false, std::move(cb), isDestory);
}

void UIGuide_61::Show(Transform* target, const std::string& tip, bool tipIsText, std::function<void()> cb,
                      bool isDestory) {
    if (!target) return;
    ChangeGuideShow(true);

    lifted.target = target;
    lifted.parent = target->parent();
    lifted.sibling = target->GetSiblingIndex();
    if (content) target->SetParent(content.Get(), true);

    if (tipNode) tipNode->gameObject->SetActive(!tip.empty());
    if (LocalizationText* label = tipText.Get()) {
        if (tipIsText) {
            label->key.clear();
            label->SetText(tip);
        } else {
            label->SetKey(tip);
        }
    }

    const Vector3 at = target->position();
    if (RectTransform* m = mask.Get()) {
        m->SetPosition(at);
        Vector2 size{0, 0};
        if (auto* rt = dynamic_cast<RectTransform*>(target))
            size = Vector2(rt->rect().width, rt->rect().height);
        m->sizeDelta = size + Vector2(10, 10);
    }
    if (hand) hand->SetPosition(at);
    PlaceTip(target);

    Button* targetButton = target->gameObject->GetComponent<Button>();
    Image* maskImage = mask ? mask->gameObject->GetComponent<Image>() : nullptr;
    Button* maskButton = mask ? mask->gameObject->GetComponent<Button>() : nullptr;
    // A button target keeps its own action: presses pass the frame and reach it.
    if (maskImage) maskImage->raycastTarget = targetButton == nullptr;
    Button* listened = targetButton ? targetButton : maskButton;
    if (!listened) {
        Log::Error("UIGuide_61: the guide's mask has no button; the step cannot be pressed");
        return;
    }
    Ref<UIGuide_61> self(this);
    clickLintener = Action([self, cb, isDestory] {
        UIGuide_61* g = self.Get();
        if (!g) return;
        g->PutTargetBack();
        if (Button* b = g->listenedButton.Get()) b->onClick.RemoveListener(g->clickLintener);
        g->listenedButton = nullptr;
        g->clickLintener = nullptr;
        if (cb) cb();
        g->OverGuide(isDestory);
    });
    listenedButton = listened;
    listened->onClick.AddListener(clickLintener);
}

void UIGuide_61::PlaceTip(Transform* target) {
    Transform* tip = tipNode.Get();
    if (!tip || !content) return;
    const Vector3 local = content->InverseTransformPoint(target->position());
    const float h = mask ? mask->sizeDelta.y : 0;
    const bool high = local.y > HighTargetY;
    const float y = high ? local.y - h / 2 - TipGap : local.y + h / 2 + TipGap;
    tip->localPosition = Vector3(0, y, 0);
    // The hand reaches in from the side away from the bubble, so neither hides the other;
    // turned over it reaches upwards, so it turns only when there is room above the target
    // (a control in the top corner with no bubble keeps the hand below it, on screen).
    if (Transform* h = hand.Get()) {
        bool turn = high && tip->gameObject->activeSelf();
        if (turn && h->childCount() > 0) {
            auto* image = dynamic_cast<RectTransform*>(h->GetChild(0));
            auto* area = dynamic_cast<RectTransform*>(content.Get());
            if (image && area) {
                // Turned over, the hand's body reaches from the fingertip (its pivot) upwards.
                const float reach = image->rect().height * image->pivot.y;
                turn = local.y + reach <= area->rect().y + area->rect().height;
            }
        }
        h->SetLocalEulerAngles(Vector3(0, 0, turn ? 180.0f : 0.0f));
    }

    // The bubble's pointer sits on the side that faces the target, under it.
    auto* bubble = dynamic_cast<RectTransform*>(tip);
    GameObject* arrowObj = tip->gameObject->FindChild("Arrow");
    auto* arrow = arrowObj ? arrowObj->transformAs<RectTransform>() : nullptr;
    if (!bubble || !arrow) return;
    const Vector2 size(bubble->rect().width, bubble->rect().height);
    const float edge = size.x / 2 - 50;
    const float x = std::clamp(local.x, -edge, edge);
    const float arrowHalf = arrow->rect().height / 2;
    arrow->localPosition = Vector3(x, high ? size.y / 2 + arrowHalf - 4 : -size.y / 2 - arrowHalf + 4, 0);
    arrow->SetLocalEulerAngles(Vector3(0, 0, high ? 180.0f : 0.0f));
}

void UIGuide_61::PutTargetBack() {
    if (Transform* t = lifted.target.Get(); t && lifted.parent) {
        t->SetParent(lifted.parent.Get(), true);
        t->SetSiblingIndex(lifted.sibling);
    }
    lifted = {};
}

bool UIGuide_61::OnUIMessage(const UIMessage& message) {
    // A lifted control's template bindings look for their handler above it,
    // which is now the guide: they still belong to the screen it came from.
    Transform* target = lifted.target.Get();
    Transform* home = lifted.parent.Get();
    if (target && home && message.sender && message.sender->transform()->IsChildOf(target)) {
        for (GameObject* g = home->gameObject; g; g = g->Parent())
            for (auto& c : g->Components())
                if (auto* handler = dynamic_cast<IUIMessageTarget*>(c.get());
                    handler && handler->OnUIMessage(message))
                    return true;
        return true;
    }
    return UIBase::OnUIMessage(message);
}

void UIGuide_61::OverGuide(bool isDestory) {
    if (isDestory)
        CloseGuide();
    else
        ChangeGuideShow(false);
}

void UIGuide_61::ChangeGuideShow(bool isShow) {
    auto* group = gameObject->GetComponent<CanvasGroup>();
    if (!group) group = gameObject->AddComponent<CanvasGroup>();
    group->alpha = isShow ? 1.0f : 0.0f;
}

void UIGuide_61::Finish() {
    WZManage_61::Data().hasGuide = 1;
    CloseGuide();
    WZManage_61::SendEvent("guide_02");
    // The level flow held the start hook back for the guide.
    LevelHooks::OnGameStar();
}

void UIGuide_61::CloseGuide() {
    if (closed) return;
    closed = true;
    nextGuide = nullptr;
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(this);
}

void UIGuide_61::OnExit() {
    UIBase::OnExit();
    // Closed from outside in the middle of a step: the lifted control goes home.
    PutTargetBack();
    if (Button* b = listenedButton.Get()) b->onClick.RemoveListener(clickLintener);
    listenedButton = nullptr;
    clickLintener = nullptr;
    closed = true;
    nextGuide = nullptr;
    MainManager::GameState = GameState::Start;
}

void UIGuide_61::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    UIBase::Deserialize(f, ctx);
    mask = ctx.ResolveComponent<RectTransform>(f, "mask");
    content = ctx.ResolveComponent<Transform>(f, "content");
    tipNode = ctx.ResolveComponent<Transform>(f, "tipNode");
    tipText = ctx.ResolveComponent<LocalizationText>(f, "tipText");
    hand = ctx.ResolveComponent<Transform>(f, "hand");
}
