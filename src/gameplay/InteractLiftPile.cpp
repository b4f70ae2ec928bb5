/*
 * Moves a separate post, not the object that carries this script, with one looping sequence that
 * OnDestroy ends through `seq`. Without a post nothing starts.
 */
#include "gameplay/InteractLiftPile.h"

#include "engine/resources/TemplateContext.h"
#include "engine/tween/TransformTweens.h"
#include "gameplay/CarPieceUtil.h"

using namespace engine;

void InteractLiftPile::Start() {
    Transform* post = pileTra.Get();
    if (!post) return;
    CarPieceUtil::HoldOnPath(post->gameObject);
    DOKill(post);
    Sequence* s = DOTween::Sequence();
    // Both heights are absolute: with liftValue 2 the post stands at 2 from 3 s to 6 s, then sinks
    // to 0 whatever its first height.
    s->Append(DOLocalMoveY(post, liftValue, 3))
        ->AppendInterval(3)
        ->Append(DOLocalMoveY(post, 0, 3))
        ->AppendInterval(3)
        ->SetLoops(-1, LoopType::Restart);
    s->SetTarget(post);
    seq = s;
}

void InteractLiftPile::OnDestroy() {
    seq.Kill();
}

void InteractLiftPile::Deserialize(const nlohmann::json& fields, TemplateContext& ctx) {
    pileTra = ctx.ResolveComponent<Transform>(fields, "pileTra");
    liftValue = ctx.Float(fields, "liftValue", liftValue);
}
