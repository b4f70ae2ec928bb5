#pragma once
// The flying gift: a bird carrying a parcel crosses the game screen in a
// zigzag for 11 s; a tap opens the gift pop-up UIGift2_61, otherwise it leaves
// and the gift is gone. The way points come with the template:
//   { "type": "UIGift_61", "niaoNode": "@Niao", "niaoNodeChild": "@Niao/Body",
//     "startP": "@StartP", "endP": "@EndP", "startP_1": "@StartP_1", "endP_1": "@EndP_1" }
// The lucky-draw pop-up freezes the flight while it is shown (PauseMove /
// RestoreMove) and the economy closes it when the reward features go off.

#include "engine/tween/TweenHandle.h"
#include "ui/UIBase.h"

class UIGift_61 : public UIBase {
public:
    engine::Ref<engine::Transform> niaoNode;       // the bird with the parcel; the tap target
    engine::Ref<engine::Transform> niaoNodeChild;  // the body, turned to face the flight
    engine::Ref<engine::Transform> startP, endP, startP_1, endP_1;
    engine::TweenHandle mySequence;  // the horizontal zigzag

    static constexpr float FlightSeconds = 11.0f;

    void OnEnter() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    void OnPointerEnterGift();
    void PauseMove();
    void RestoreMove();
    void CloseGift();

    bool OnUIMessage(const engine::UIMessage& message) override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

private:
    void StartFlight();
    engine::TweenHandle verticalMove;
    bool flying = false;
    bool paused = false;
    bool closed = false;
};
