/*
 * Lets the player toggle games up to a limit and, on submit, stores a filled-up list of ids in
 * WZManage_61's data. arrHasChoose and arrGame share the slot number as index, and GameIdOf turns
 * that number into a game id. A press flips one flag, DrawSlots repaints the slots from the flags,
 * and ShowSubmit swaps the active and the gray button. OnEnter must run before a draw or a press,
 * because it sizes the flags to the slots.
 */
#include "economy/screens/UIChooseGame_61.h"

#include <algorithm>

#include "app/App_61.h"
#include "audio/AudioManage_61.h"
#include "audio/MusicEnum.h"
#include "economy/MyUIJson.h"
#include "economy/WZManage_61.h"
#include "economy/screens/ScreenKit.h"
#include "engine/canvas/CanvasTweens.h"
#include "engine/canvas/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/TemplateContext.h"
#include "engine/tween/TransformTweens.h"
#include "ui/UIManager.h"

using engine::Transform;

// Gives -1 for a slot beyond the key list, which ChosenIds leaves out of the result.
int UIChooseGame_61::GameIdOf(int slot) const {
    const auto& keys = MyUIJson::config.SkinExchangeKeyList;
    return slot >= 0 && slot < static_cast<int>(keys.size()) ? keys[slot] : -1;
}

int UIChooseGame_61::PickedCount() const {
    return static_cast<int>(std::count(arrHasChoose.begin(), arrHasChoose.end(), true));
}

bool UIChooseGame_61::IsValid() const {
    int n = PickedCount();
    return n > 0 && n <= needCount;
}

// Say needCount is 3, the picked slots hold games 5 and 9, and the priority order is 9, 4, 7. The
// ids start as 5, 9; then 9 is skipped as already in, 4 is added, and the loop stops at 5, 9, 4.
// If too few games are configured, the list stays shorter than needCount.
std::vector<int> UIChooseGame_61::ChosenIds() const {
    std::vector<int> ids;
    for (int i = 0; i < static_cast<int>(arrHasChoose.size()); ++i)
        if (arrHasChoose[i] && GameIdOf(i) >= 0) ids.push_back(GameIdOf(i));
    std::vector<const SkinExchange*> games;
    for (const auto& [id, game] : MyUIJson::config.SkinExchange) games.push_back(&game);
    // A stable sort keeps games of equal priority in table order, so the same picks give the same
    // fill.
    std::stable_sort(games.begin(), games.end(),
                     [](const SkinExchange* a, const SkinExchange* b) { return a->priority < b->priority; });
    for (const SkinExchange* g : games) {
        if (static_cast<int>(ids.size()) >= needCount) break;
        if (std::find(ids.begin(), ids.end(), g->id) == ids.end()) ids.push_back(g->id);
    }
    return ids;
}

void UIChooseGame_61::OnEnter() {
    // Replaces the pop-up's entry: the screen stands as its template draws it.
    ScreenKit::PauseGame();
    arrHasChoose.assign(arrGame.size(), false);
    for (int i = 0; i < static_cast<int>(arrGame.size()); ++i) {
        Transform* slot = arrGame[i].Get();
        if (!slot) continue;
        const SkinExchange* game = MyUIJson::config.SkinExchange.get(GameIdOf(i));
        if (!game) {
            engine::Log::Error("UIChooseGame_61: slot " + std::to_string(i) +
                               " has no game in SkinExchangeKeyList / SkinExchange; hidden");
            slot->gameObject->SetActive(false);
            continue;
        }
        ScreenKit::SetSprite(slot->GetComponent<engine::Image>(), url + game->chooseGameImg, false);
        ScreenKit::SetKey(ScreenKit::ChildComponent<engine::Text>(slot, "name"), game->CNName);
    }
    DrawSlots(false);
    if (auto* audio = App_61::AudioManage_61.get()) audio->PlayBGM(MusicEnum::kaic);
    QueueShine();
}

void UIChooseGame_61::DrawSlots(bool afterPick) {
    for (int i = 0; i < static_cast<int>(arrGame.size()); ++i) {
        Transform* slot = arrGame[i].Get();
        if (!slot) continue;
        const bool picked = arrHasChoose[i];
        ScreenKit::SetActive(ScreenKit::Child(slot, "choose/btnGameType/Image"), picked);
        engine::GameObject* glow = ScreenKit::Child(slot, "choose/onChoose");
        if (!glow) continue;
        // Only a glow going from hidden to shown fades in; slots picked earlier are not restarted
        // by a press elsewhere. The alpha drops to 0 before the object is activated below, so the
        // glow does not flash at full strength.
        if (!glow->activeSelf() && picked)
            if (auto* img = glow->GetComponent<engine::Image>()) {
                engine::DOTween::Kill(img);
                img->color.a = 0;
                engine::DOFade(img, 1, 0.5f);
            }
        ScreenKit::SetActive(glow, picked);
    }
    // On entry there is no pick to pulse for, so the submit buttons are set at once. After a pick
    // they wait for the first half of the pulse.
    if (!afterPick) {
        ShowSubmit();
        return;
    }
    // The pulse holds every button for its first 0.1 s.
    animLock.Raise();
    Transform* pulse = btnContent.Get();
    // Without a pulse there is no OnComplete to lower the lock, and the buttons would stay
    // blocked.
    if (!pulse) {
        animLock.Lower();
        ShowSubmit();
        return;
    }
    engine::Ref<UIChooseGame_61> self(this);
    // The lock is released after the first half, so a quick second press can arrive while the
    // return to 1.0 is still running. Stopping that tween keeps two of them from driving the same
    // scale.
    engine::DOTween::Kill(pulse);
    engine::DOScale(pulse, 1.1f, 0.1f)->SetEase(engine::Ease::Linear)->OnComplete([self] {
        UIChooseGame_61* me = self.Get();
        if (!me) return;
        me->animLock.Lower();
        me->ShowSubmit();
        if (Transform* p = me->btnContent.Get())
            engine::DOScale(p, 1.0f, 0.1f)->SetEase(engine::Ease::OutBack);
    });
}

void UIChooseGame_61::ShowSubmit() {
    const bool valid = IsValid();
    ScreenKit::SetActive(btnSunmit.Get(), valid);
    ScreenKit::SetActive(btnSunmitGray.Get(), !valid);
}

void UIChooseGame_61::QueueShine() {
    // With no slots there is nothing to pick from, so the chain of shines does not start.
    if (arrGame.empty()) return;
    auto& rng = engine::Random::Global();
    int slot = rng.Range(0, static_cast<int>(arrGame.size()));
    float delay = rng.Range(1.5f, 2.5f);
    SetDelay(
        [this, slot] {
            if (Transform* s = arrGame[slot].Get())
                if (auto* shine = ScreenKit::ChildComponent<engine::SkeletonAnimation>(s, "choose/liuguang2"))
                    shine->SetAnimation(0, kShineAnimation, false);
            // The next shine is queued only after this one has been started, so one is waiting at
            // a time, 1.5 to 2.5 s ahead. An empty slot just misses its turn and the chain goes
            // on.
            QueueShine();
        },
        delay);
}

void UIChooseGame_61::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnGameType") {
        // The button sits at "choose/btnGameType" inside its slot, so the slot is two parents up.
        engine::GameObject* slot = obj && obj->Parent() ? obj->Parent()->Parent() : nullptr;
        for (int i = 0; slot && i < static_cast<int>(arrGame.size()); ++i) {
            if (arrGame[i].Get() != slot->transform()) continue;
            // At the limit a new pick is refused, but an old one can still be dropped: with 3 of 3
            // picked, pressing a picked slot leaves 2.
            if (PickedCount() >= needCount && !arrHasChoose[i]) return;
            arrHasChoose[i] = !arrHasChoose[i];
            DrawSlots(true);
            return;
        }
        engine::Log::Error("UIChooseGame_61: btnGameType outside a game slot");
    } else if (btnTag == "btnSunmit") {
        if (!IsValid() || submitted) return;
        // Set before the close begins, so another press during it cannot store the choice or open
        // the pack again.
        submitted = true;
        // Stored before closing, so the choice is in place when UIDiamond_61 opens.
        WZManage_61::Data().arrSelectSkinId = ChosenIds();
        CloseAni([] {
            if (UIManager* ui = UIManager::Instance()) ui->OpenUI(EUITYPE::UIDiamond_61);
            if (auto* audio = App_61::AudioManage_61.get()) audio->CloseAudio(MusicEnum::kaic);
        });
    } else {
        UIBaseAni_61::MyClick(btnTag, obj);
    }
}

void UIChooseGame_61::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    UIBaseAni_61::Deserialize(fields, ctx);
    arrGame.clear();
    for (Transform* t : ctx.ResolveComponents<Transform>(fields, "arrGame")) arrGame.push_back(t);
    btnSunmit = ctx.ResolveObject(fields, "btnSunmit");
    btnSunmitGray = ctx.ResolveObject(fields, "btnSunmitGray");
    btnContent = ctx.ResolveComponent<Transform>(fields, "btnContent");
    // The current value is passed as the fallback, for a template that does not give needCount.
    needCount = ctx.Int(fields, "needCount", needCount);
}
