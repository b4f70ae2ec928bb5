#pragma once
// The effect layer: reward flights into the top bar (diamonds, coins, skin
// cards) and floating text tips. It is opened at start and stays open; reach it
// with UIManager::Instance()->GetCom<UIEffect_61>(EUITYPE::UIEffect_61).
//
// Balances are credited here, when a flight starts, so reward screens call
// these operations instead of changing the record. Every flight holds the UI
// animation lock (isPlayAnction) until it ends, so no button reacts meanwhile.
// A missing target (no top bar or redeem list open) logs and does nothing: no
// credit and no callback.
//
// The economy and localization plug in through UIEffect_61::hooks (number
// texts, the diamond-credit tracking, the label refresh, translations).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "ui/UIAnimLock.h"
#include "ui/UIBase.h"

class UIEffect_61 : public UIBase {
public:
    struct Hooks {
        std::function<std::string(double)> GetDiamondStr;  // default: the default decimal text
        std::function<std::string(float)> GetJinBiStr;     // default: the default decimal text
        std::function<void()> OnGetDiamond;                // after every diamond credit
        std::function<void(const std::string&, const std::string&)> SendEvent;  // ("get_coin", jinBi)
        std::function<void()> RefreshAllDiamondStr;                             // after a diamond flight ends
        std::function<std::string(const std::string&)> GetValue;                // translation of a tip key
    };
    // Process-wide; the economy and localization set their members at start.
    static Hooks hooks;
    static void ResetHooks();

    int zuanShiCount = 6;
    int jinBiCount = 6;
    engine::Ref<engine::Transform> zuanShiEfParent;  // child 0: the model diamond icon
    engine::Ref<engine::Transform> jinBiParent;      // child 0: the model coin icon
    engine::Ref<engine::Transform> tragetContent;    // flight targets wait here meanwhile
    engine::Ref<engine::Transform> strTipContent;    // child 0: the model tip
    // Templates new icon and tip copies are made from (the models are built
    // from the same templates, so a copy matches its model).
    std::string zuanShiIconTemplate = "UIPrefabs/Effect/ZuanShiIcon";
    std::string jinBiIconTemplate = "UIPrefabs/Effect/JinBiIcon";
    std::string strTipTemplate = "UIPrefabs/Effect/StrTip";

    void AddZuanShiEffect(engine::Vector3 fromWordP, float addCount, std::function<void()> cb = {},
                          bool isFast = false);
    void AddJinBiEffect(engine::Vector3 fromWordP, float addCount, std::function<void()> cb = {},
                        bool isFast = false);
    void AddCardEffect(const std::vector<engine::Transform*>& arrCard, std::function<void()> cb = {});
    void ShowStrTip(const std::string& str);

    // Where each kind of reward would fly now (none when no screen takes it).
    static engine::Transform* FindZuanShiTarget();
    static engine::Transform* FindJinBiTarget();
    static engine::Transform* FindCardTarget();

    void OnEnter() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

private:
    struct Flight;
    void Fly(const std::shared_ptr<Flight>& flight);
    engine::GameObject* IconAt(engine::Transform* holder, int index, const std::string& copyTemplate);

    UIAnimLock animLock;
};
