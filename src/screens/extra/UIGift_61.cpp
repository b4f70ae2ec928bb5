#include "screens/extra/UIGift_61.h"

#include "engine/resources/TemplateContext.h"
#include "engine/tween/TransformTweens.h"
#include "ui/UIManager.h"

using namespace engine;

namespace {
// The body's two headings: flying right, then (turned about y) flying left.
const Vector3 kFaceRight{0, -66, 20};
const Vector3 kFaceLeft{0, 114, -20};
constexpr float kTurnSeconds = 0.5f;
}  // namespace

void UIGift_61::OnEnter() {
    UIBase::OnEnter();
    if (niaoNode) niaoNode->gameObject->SetActive(false);
    SetDelay([this] { StartFlight(); }, 0.1f);
}

void UIGift_61::StartFlight() {
    if (closed) return;
    Transform* bird = niaoNode.Get();
    if (!bird || !startP || !endP || !startP_1 || !endP_1) {
        Log::Error("UIGift_61: the template lacks the bird or a way point; the gift leaves at once");
        CloseGift();
        return;
    }
    bird->gameObject->SetActive(true);
    bird->SetPosition(startP->position());
    flying = true;

    verticalMove =
        DOMoveY(bird, endP->position().y, FlightSeconds)->SetEase(Ease::Linear)->OnComplete([this] {
            CloseGift();
        });

    Transform* body = niaoNodeChild.Get();
    if (body) body->SetLocalEulerAngles(kFaceRight);
    Sequence* s = DOTween::Sequence();
    s->Append(DOMoveX(bird, endP_1->position().x, 3)->SetEase(Ease::Linear));
    // Each turn runs beside the leg that follows it.
    if (body) s->Append(DOLocalRotate(body, kFaceLeft, kTurnSeconds));
    if (body)
        s->Join(DOMoveX(bird, startP_1->position().x, 3)->SetEase(Ease::Linear));
    else
        s->Append(DOMoveX(bird, startP_1->position().x, 3)->SetEase(Ease::Linear));
    if (body) s->Append(DOLocalRotate(body, kFaceRight, kTurnSeconds));
    if (body)
        s->Join(DOMoveX(bird, endP->position().x, 5)->SetEase(Ease::Linear));
    else
        s->Append(DOMoveX(bird, endP->position().x, 5)->SetEase(Ease::Linear));
    if (body) s->Append(DOLocalRotate(body, kFaceLeft, kTurnSeconds));
    s->SetTarget(bird);
    mySequence = s;
    // Frozen before the flight began (the lucky draw opened in the first 0.1 s).
    if (paused) PauseMove();
}

void UIGift_61::PauseMove() {
    paused = true;
    if (!flying) return;
    verticalMove.Pause();
    mySequence.Pause();
}

void UIGift_61::RestoreMove() {
    paused = false;
    if (!flying) return;
    verticalMove.Play();
    mySequence.Play();
}

void UIGift_61::CloseGift() {
    // The tap and the end of the flight can meet in one frame; close once.
    if (closed) return;
    closed = true;
    mySequence.Kill();
    verticalMove.Kill();
    if (UIManager* ui = UIManager::Instance()) ui->CloseUI(this);
}

void UIGift_61::OnPointerEnterGift() {
    if (closed) return;
    if (UIManager* ui = UIManager::Instance()) ui->OpenUI(EUITYPE::UIGift2_61);
    CloseGift();
}

void UIGift_61::MyClick(const std::string& btnTag, GameObject* obj) {
    if (btnTag == "niao") {
        OnPointerEnterGift();
        return;
    }
    UIBase::MyClick(btnTag, obj);
}

bool UIGift_61::OnUIMessage(const UIMessage& message) {
    // Bound straight to the bird's press: a moving target answers at once,
    // without the 0.2 s press animation.
    if (message.method == "OnPointerEnterGift") {
        OnPointerEnterGift();
        return true;
    }
    return UIBase::OnUIMessage(message);
}

void UIGift_61::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    UIBase::Deserialize(f, ctx);
    niaoNode = ctx.ResolveComponent<Transform>(f, "niaoNode");
    niaoNodeChild = ctx.ResolveComponent<Transform>(f, "niaoNodeChild");
    startP = ctx.ResolveComponent<Transform>(f, "startP");
    endP = ctx.ResolveComponent<Transform>(f, "endP");
    startP_1 = ctx.ResolveComponent<Transform>(f, "startP_1");
    endP_1 = ctx.ResolveComponent<Transform>(f, "endP_1");
}
