#pragma once
// A screen: the lifecycle the screen manager drives, on top of the button
// handling of BaseUI_61. The settings come with the screen's template:
//   { "type": "UISet_61", "UIType": "UISet_61", "UILevelType": "Tip",
//     "UIOutType": "Destroy", "SiblingIndex": 3, "arrList": ["@Glow", "@Stars"] }

#include <vector>

#include "engine/core/GameObject.h"
#include "ui/BaseUI_61.h"
#include "ui/UIEnums.h"

class UIBase : public BaseUI_61 {
public:
    EUITYPE UIType = EUITYPE::UITest;
    EUILEVELTYPE UILevelType = EUILEVELTYPE::Main;
    EUIOUTTYPE UIOutType = EUIOUTTYPE::Destroy;
    int SiblingIndex = 0;  // order in the layer; larger is drawn later and comes first in the list
    // Decorations switched off while the screen has no focus (entries may be empty).
    std::vector<engine::Ref<engine::GameObject>> arrList;

    // Lifecycle, in slot order after MyClick. Overrides call the base first
    // unless their screen says otherwise.
    virtual void OnEnter();   // the object was just created: make it active
    virtual void OnResume();  // gained the focus: decorations on
    virtual void OnPause();   // lost the focus: decorations off
    virtual void OnExit();    // closed (parked or destroyed)
    // Init(const engine::Params&) of Behaviour receives OpenUI's parameter list
    // before OnEnter.

    void Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) override;

protected:
    void SetArrListActive(bool active);
};
