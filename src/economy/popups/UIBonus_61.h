#pragma once
// The chest screen of every third level: the first chest opens for free,
// every further one for a rewarded ad; each opened chest shows its reward
// (UICongrats_61). The screen closes by itself once every chest is open, or
// through "btnContinue", which costs a full-screen ad unless a chest ad was
// watched here. Then the action it was opened with runs.
//
//   UIManager::Instance()->OpenUI(EUITYPE::UIBonus_61, engine::Params::Of(engine::Action(next)));
//
// Template: each chest of `arrBaoXiang` has its ad-open button ("btnAdOpen")
// as child 1, its open button ("btnOpen") as child 2 and, below it, a
// skeletal animation whose three children are the opened look.

#include <string>
#include <vector>

#include "engine/canvas/SkeletonAnimation.h"
#include "engine/core/Callback.h"
#include "ui/BtnStatu.h"
#include "ui/UIBaseAni_61.h"

class UIBonus_61 : public UIBaseAni_61 {
public:
    std::vector<engine::Ref<engine::Transform>> arrBaoXiang;
    std::vector<engine::Vector3> arrBaoXiangInitP;  // saved local positions
    std::vector<BtnStatu> arrStatu;
    engine::Ref<engine::Transform> baoXiangParent;
    engine::Ref<engine::Transform> openP;  // where a chest opens
    engine::Ref<engine::Transform> btnContinue;
    bool isShowContinue = false;
    int hasOpenCount = 0;
    bool hasLookAd = false;  // a chest ad was watched here
    engine::Action closeCb;

    void Init(const engine::Params& params) override;
    void OnEnter() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

    // Chest index of a button under a chest, -1 when none.
    int ChestOf(engine::GameObject* button) const;

private:
    void Refresh();
    void OpenBox(int index);
    void AfterReward(int index);
    void SetChestButtons(int index);
    engine::SkeletonAnimation* Spine(int index) const;
};
