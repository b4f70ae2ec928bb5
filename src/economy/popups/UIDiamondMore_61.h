#pragma once
// The lucky draw after every won level: it pays the level's diamonds, and a
// roll (free for the first three draws, then for a rewarded ad) may multiply
// them first. Paying raises the level and closes the pop-up, then the
// continuation it was opened with runs (the chest screen on every third level,
// else the next level).
//
//   UIManager::Instance()->OpenUI(EUITYPE::UIDiamondMore_61, engine::Params::Of(engine::Action(next)));
//
// Buttons: "btnMore" (free roll), "btnAdMore" (roll for an ad), "btnNoThanks".

#include <array>
#include <string>
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "engine/canvas/SkeletonAnimation.h"
#include "engine/canvas/Text.h"
#include "engine/core/Callback.h"
#include "ui/UIBaseAni_61.h"

class UIDiamondMore_61 : public UIBaseAni_61 {
public:
    // One cell of the roll strip, in strip order.
    struct Cell {
        float multiplier;
        float weight;
        const char* animation;  // played on the cell's skeleton object
        int spine;              // which of the three skeleton objects
        float showTime;         // seconds the skeleton object stays visible
    };
    static constexpr std::array<Cell, 9> kCells{{{1.1f, 2, "15", 0, 1.5f},
                                                 {1.5f, 4, "15", 0, 1.5f},
                                                 {2, 6, "28", 1, 1.7f},
                                                 {2.5f, 6, "28", 1, 1.7f},
                                                 {3, 8, "28", 2, 1.8f},
                                                 {4, 3, "28", 2, 1.8f},
                                                 {5, 1, "28", 2, 1.8f},
                                                 {7, 0, "28", 2, 1.8f},
                                                 {10, 0, "28", 2, 1.8f}}};
    // The cell the player's first free roll always stops on (10x).
    static constexpr int kFirstFreeCell = 8;
    // Full turns of the strip before it settles, and where cell 0 sits under
    // the pointer (the strip texture is laid out for it).
    static constexpr float turns = 5;
    static constexpr float kCellZeroOffset = 0.5468f;
    static constexpr float kRollTime = 3;
    static constexpr const char* kFanBeiFolder = "UIRes/chouJiang/";

    float willGet = 0;  // the amount shown and paid
    int toIndex = 0;    // the cell the roll stops on
    engine::Action closeCb;

    engine::Ref<engine::Transform> chouJiangBtn;      // roll for an ad
    engine::Ref<engine::Transform> chouJiangBtnFree;  // free roll
    engine::Ref<engine::Transform> closeBtn;          // no, thanks
    engine::Ref<engine::GameObject> anniuLG;          // the buttons' glow
    engine::Ref<engine::Text> willGetText;
    engine::Ref<engine::Transform> zuanShiNode;  // where the diamonds fly from
    engine::Ref<engine::RawImage> rollBar;
    engine::Ref<engine::RawImage> rollbackBar;
    engine::Ref<engine::GameObject> oneNode;                       // shown when the roll ends on cell 0
    engine::Ref<engine::Image> fanBeiImg;                          // the multiplier picture
    std::vector<engine::Ref<engine::SkeletonAnimation>> arrSpine;  // one per skeleton slot

    // The multiplier picture of a cell: the folder, then x and its multiplier.
    static std::string FanBeiSprite(int cell);
    // The payout after a roll: the product cut to the decimals shown now.
    static float MultipliedAmount(float amount, float multiplier);

    void Init(const engine::Params& params) override;
    void OnEnter() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

private:
    void SetUp(const engine::Params& params);
    void Roll();
    void RollAni();
    void ShowFanBei();
    void AfterRoll();
    void GetMore(bool isGetMore);
    void CloseAllBtn();
    void GrayBtns();
    void TrackUp(const char* how);
    bool setUp = false;
    bool paid = false;
};
