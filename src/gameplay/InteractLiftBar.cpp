/*
 * Swings the arm about its local x axis with one looping sequence, kept in `seq` so that OnDestroy
 * can end it.
 */
#include "gameplay/InteractLiftBar.h"

#include "engine/resources/TemplateContext.h"
#include "engine/tween/TransformTweens.h"
#include "gameplay/CarPieceUtil.h"

using namespace engine;

void InteractLiftBar::Start() {
    Transform* t = transform();
    CarPieceUtil::HoldOnPath(gameObject);
    DOKill(t);
    Sequence* s = DOTween::Sequence();
    // From 0, the arm reaches its raised angle at 3 s, starts back at 6 s and is down at 9 s.
    s->Append(DOLocalRotate(t, {isLeft ? 90.0f : -90.0f, 0, 0}, 3))
        ->AppendInterval(3)
        ->Append(DOLocalRotate(t, {0, 0, 0}, 3))
        ->AppendInterval(3)
        ->SetLoops(-1, LoopType::Restart);
    s->SetTarget(t);
    seq = s;
}

void InteractLiftBar::OnDestroy() {
    seq.Kill();
}

void InteractLiftBar::Deserialize(const nlohmann::json& fields, TemplateContext& ctx) {
    isLeft = ctx.Bool(fields, "isLeft", isLeft);
}
