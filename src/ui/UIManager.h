#pragma once
// Opens and closes screens by identifier, keeps the screens that exist, the
// ordered list of visible screens per layer, and the one screen with the focus
// (CurrentUI), pausing and resuming screens as the focus moves. One scene
// object; everything reaches it through Instance().
//
//   UIManager::Instance()->OpenUI(EUITYPE::UIBonus_61, engine::Params::Of(engine::Action(next)));
//   if (auto* fx = UIManager::Instance()->GetCom<UIEffect_61>(EUITYPE::UIEffect_61)) ...

#include <map>
#include <vector>

#include "engine/canvas/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Params.h"
#include "ui/UIBase.h"
#include "ui/UIEnums.h"
#include "ui/UIRoot.h"

class UIManager : public engine::Behaviour {
public:
    static UIManager* Instance();

    engine::Ref<::UIRoot> UIRoot;  // scene reference; a UIRoot on this object or below when unset
    std::map<EUITYPE, engine::Ref<UIBase>> _dicUIObj;
    std::map<EUILEVELTYPE, std::vector<engine::Ref<UIBase>>> _dicVisibleUIObj;

    void OpenUI(EUITYPE uiType);
    void OpenUI(EUITYPE uiType, const engine::Params& param);
    void CloseUI(EUITYPE uiType);
    void CloseUI(UIBase* uiObj);

    // The existing screen for the identifier when it is a T, else nullptr.
    template <class T>
    T* GetCom(EUITYPE uiType) const {
        return dynamic_cast<T*>(Existing(uiType));
    }
    engine::Camera* UICamera() const;
    UIBase* CurrentUI() const { return currentUI.Get(); }
    void SetCurrentUI(UIBase* ui) { currentUI = ui; }
    // The first screen of the highest layer below Pop that has one.
    UIBase* GetHandleAbleUI() const;

    // The visible list of a layer, front first, without screens that are gone.
    std::vector<UIBase*> VisibleList(EUILEVELTYPE level) const;

    void Awake() override;
    void OnDestroy() override;
    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

private:
    void Open(EUITYPE uiType, const engine::Params* param);
    UIBase* Existing(EUITYPE uiType) const;
    UIBase* LoadUI(EUITYPE uiType, const engine::Params* param);
    void OnGetUIObject(UIBase* ui);
    void AddVisibleUIObj(UIBase* ui);
    void RemoveVisibleUIObj(UIBase* ui);
    bool UIHadInVisibleList(UIBase* ui) const;
    void RefreshHandleAbleUI();

    engine::Ref<UIBase> currentUI;
};
