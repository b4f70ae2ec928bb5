/*
 * Works out one chest's reward as it opens, shows it, and pays it out in a fixed sequence on
 * claim. OnEnter gets the amounts, fills the cards and springs the nodes out; Claim then chains
 * coins, diamonds and cards, each started from the callback of the one before. addJinBi and
 * addZuanShi are set on entry and paid unchanged, so the labels count up to what is credited. The
 * callbacks hold the screen by Ref and break off if it has been destroyed.
 */
#include "economy/popups/UICongrats_61.h"

#include "app/App_61.h"
#include "audio/AudioManage_61.h"
#include "audio/MusicEnum.h"
#include "economy/MyUIJson.h"
#include "economy/WZManage_61.h"
#include "economy/popups/PopupFlights.h"
#include "engine/canvas/Image.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/resources/TemplateContext.h"
#include "engine/tween/TransformTweens.h"
#include "ui/UIEffects.h"
#include "ui/UILabel.h"

using engine::Ease;
using engine::Ref;
using engine::Transform;

namespace {
// GradeFrame picks by position in this array, so the order must stay S, A, any other.
constexpr const char* kFrames[] = {"Type/jinse", "Type/zise", "Type/lanse"};
}  // namespace

const char* UICongrats_61::GradeFrame(const std::string& grade) {
    if (grade == "S") return kFrames[0];
    if (grade == "A") return kFrames[1];
    return kFrames[2];
}

// Gives nullptr for a template with too few nodes or a node that is gone; callers then use the
// screen's own position. Only the upper end is checked, so i must not be negative.
Transform* UICongrats_61::FlyNode(int i) const {
    return i < static_cast<int>(arrFlyNode.size()) ? arrFlyNode[i].Get() : nullptr;
}

// Only keeps the continuation; the amounts wait for OnEnter.
void UICongrats_61::Init(const engine::Params& params) {
    closCb = params.Get<engine::Action>(0);
}

void UICongrats_61::OnEnter() {
    UIBaseAni_61::OnEnter();
    addZuanShi = WZManage_61::GetLevelDiamond(true);
    UILabel::Set(jinBiText.Get(), "0");
    UILabel::Set(zuanShiText.Get(), "0");
    FillCards();
    addJinBi = WZManage_61::GetLevelCoin();
    // A reward without coins hides its node, but Claim still goes through Coins, which calls back
    // at once for 0 and so leads on to the diamonds.
    if (addJinBi == 0)
        if (Transform* coins = FlyNode(0)) coins->gameObject->SetActive(false);
    SpringOut();

    // The counters may outlive the labels, so they hold Refs and not raw pointers.
    Ref<engine::Text> jin(jinBiText.Get()), zuan(zuanShiText.Get());
    JumpScoreEffect(nullptr, 0, addJinBi, 0.5f, 0.4f, {},
                    [jin](float v) { UILabel::Set(jin.Get(), "+" + WZManage_61::GetJinBiStr(v)); });
    JumpScoreEffect(nullptr, 0, addZuanShi, 0.5f, 0.8f, {}, [zuan](float v) {
        UILabel::Set(zuan.Get(), "+" + WZManage_61::GetDiamondStr(static_cast<double>(v)));
    });
}

// Matches cards to the chosen games by position: card 0 shows titles[0], and so on. With two
// titles and three cards the third card is hidden and its count stays 0.
void UICongrats_61::FillCards() {
    const std::vector<std::string> titles = WZManage_61::GetArrSkinId();
    // Starts every count at 0, so the cards skipped below need no entry of their own.
    cardCounts.assign(arrCard.size(), 0);
    for (size_t i = 0; i < arrCard.size(); ++i) {
        Transform* card = arrCard[i].Get();
        if (!card) continue;
        const SkinExchangeChild* item =
            i < titles.size() ? MyUIJson::config.SkinExchangeChild.get(titles[i]) : nullptr;
        if (!item) {
            // Fewer chosen games than cards (or an item the table lacks): no card.
            if (i < titles.size())
                engine::Log::Error("UICongrats_61: no item \"" + titles[i] + "\" in SkinExchangeChild");
            card->gameObject->SetActive(false);
            continue;
        }
        if (engine::Transform* pic = card->Find("Icon"))
            if (auto* img = pic->GetComponent<engine::Image>())
                img->SetSprite("UIRes/WZRes/pieces/" + item->piecesImg);
        const char* frame = GradeFrame(item->grade);
        // Compares pointers, not text. That works because GradeFrame returns an element of this
        // same array; a frame name from elsewhere would match none and leave all three frames off.
        for (const char* f : kFrames)
            if (Transform* t = card->Find(f)) t->gameObject->SetActive(f == frame);
        const float b = WZManage_61::GetProduceSkinCount(*item);
        // A count of 0 hides the card, and Claim later sends only active cards to the flight.
        card->gameObject->SetActive(b > 0);
        // Credited now, whatever the player presses next.
        WZManage_61::AddSkinCount(item->title, b);
        cardCounts[i] = b > 0 ? b : 0;
        if (Transform* t = card->Find("count/Text"))
            UILabel::Set(t->GetComponent<engine::Text>(), "+" + engine::DefaultText(b));
    }
}

// Lets the nodes fly from flyFromP to their template places, each 0.05 s after the one before. The
// node at index 2 starts at 0.1 s and lands at 0.45 s; its count begins to grow at 0.65 s.
void UICongrats_61::SpringOut() {
    for (size_t i = 0; i < arrFlyNode.size(); ++i) {
        Transform* node = arrFlyNode[i].Get();
        if (!node) continue;
        const float delay = 0.05f * static_cast<float>(i);
        // Place and size are read before the node is moved and shrunk, as they are the targets of
        // the tweens below.
        const engine::Vector3 place = node->localPosition;
        const engine::Vector3 size = node->localScale;
        Transform* count = node->Find("count");
        if (count) count->localScale = engine::Vector3::Zero();
        if (Transform* from = flyFromP.Get()) node->SetPosition(from->position());
        node->localScale = engine::Vector3::Zero();
        Ref<Transform> countRef(count);
        engine::DOLocalMove(node, place, 0.35f)
            ->SetEase(Ease::Linear)
            ->SetDelay(delay)
            ->OnComplete([countRef] {
                if (Transform* c = countRef.Get()) engine::DOScale(c, 1, 0.1f)->SetDelay(0.2f);
            });
        engine::DOScale(node, size, 0.35f)->SetEase(Ease::OutBack, 3)->SetDelay(delay);
        SetDelay([] { UIEffects::PlaySound(MusicEnum::chest_reward); }, delay);
    }
}

void UICongrats_61::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnClaim")
        Claim(obj);
    else
        UIBaseAni_61::MyClick(btnTag, obj);
}

// The claimed flag lets the payout start only once, even if the button sends another click.
void UICongrats_61::Claim(engine::GameObject* button) {
    if (claimed) return;
    claimed = true;
    if (button) button->SetActive(false);
    Ref<UICongrats_61> self(this);
    Transform* coins = FlyNode(0);
    // Taken before the node is switched off; the diamond step below follows the same order.
    engine::Vector3 coinFrom = coins ? coins->position() : transform()->position();
    if (coins) coins->gameObject->SetActive(false);
    UIEffects::PlaySound(MusicEnum::box_get1);
    PopupFlights::Coins(
        coinFrom, addJinBi,
        [self] {
            UICongrats_61* me = self.Get();
            if (!me) return;
            Transform* diamonds = me->FlyNode(1);
            engine::Vector3 from = diamonds ? diamonds->position() : me->transform()->position();
            if (diamonds) diamonds->gameObject->SetActive(false);
            UIEffects::PlaySound(MusicEnum::box_get2);
            PopupFlights::Diamonds(
                from, me->addZuanShi,
                [self] {
                    UICongrats_61* m = self.Get();
                    if (!m) return;
                    UIEffects::PlaySound(MusicEnum::box_get3);
                    std::vector<Transform*> cards;
                    // Collected only now, so the list holds the cards that are still there and
                    // visible when their flight starts.
                    for (auto& c : m->arrCard)
                        if (Transform* t = c.Get(); t && t->gameObject->activeSelf()) cards.push_back(t);
                    PopupFlights::Cards(cards, [self] {
                        UICongrats_61* c = self.Get();
                        if (!c) return;
                        // The action is copied because running it may destroy this screen; for the
                        // same reason self is looked up again before closing. It runs while this
                        // screen is still open, so the screen behind is updated first.
                        engine::Action after = c->closCb;
                        after();
                        if (UICongrats_61* still = self.Get()) still->CloseAni(nullptr);
                    });
                },
                true);
        },
        true);
}

// The order of arrFlyNode in the template matters, since FlyNode finds coins and diamonds by
// index.
void UICongrats_61::Deserialize(const nlohmann::json& f, engine::TemplateContext& ctx) {
    UIBaseAni_61::Deserialize(f, ctx);
    jinBiText = ctx.ResolveComponent<engine::Text>(f, "jinBiText");
    zuanShiText = ctx.ResolveComponent<engine::Text>(f, "zuanShiText");
    flyFromP = ctx.ResolveComponent<Transform>(f, "flyFromP");
    arrFlyNode.clear();
    for (Transform* t : ctx.ResolveComponents<Transform>(f, "arrFlyNode")) arrFlyNode.emplace_back(t);
    arrCard.clear();
    for (Transform* t : ctx.ResolveComponents<Transform>(f, "arrCard")) arrCard.emplace_back(t);
}
