#pragma once
// The base of everything in the UI that has buttons. A press reaches the
// object's MyClick with the button object's name, guarded against double
// presses (uiBtnIsPrass), the global click lock (interval) and running UI
// animations (isPlayAnction). Template bindings:
//   "onClick": "OnClick"                 press with the 0.2 s press animation
//   "onClick": "OnClickNoAnction"        press at once
//   "onClick": { "method": "ClickByName", "text": "btnYes" }   no guard, no sound
// Also offers the counter animation, grey-out, a delayed callback and the notch shift.

#include <functional>
#include <string>

#include "engine/canvas/UIMessage.h"
#include "engine/core/Behaviour.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Text;
}

class BaseUI_61 : public engine::Behaviour, public engine::IUIMessageTarget {
public:
    bool uiBtnIsPrass = false;  // a press animation of this object is running

    void OnClick(engine::GameObject* obj);
    void OnClickNoAnction(engine::GameObject* obj);
    void ClickByName(const std::string& btnTag);
    // Dispatch on the button's name; names a screen does not handle end here.
    virtual void MyClick(const std::string& btnTag, engine::GameObject* obj);

    // Counts `text` from fromScor to toScore (whole numbers, rounded up) over
    // `time` after `delayTime`, out-quadratic; upCb gets every value.
    engine::TweenHandle JumpScoreEffect(engine::Text* text, float fromScor, float toScore, float time,
                                        float delayTime, std::function<void()> cb = {},
                                        std::function<void(float)> upCb = {});
    // Greys a button out (not interactable, "shader/gray" on its images, and on
    // its texts when isText) or restores it.
    void SetState(engine::Transform* btn, bool isGray, bool isText);
    // Runs callback after delayTime seconds of game time (next frame for 0);
    // dropped when this object is destroyed or deactivated first.
    engine::RoutineHandle SetDelay(std::function<void()> callback, float delayTime);
    // Lowers a top bar by half the display notch height.
    void ShiPeiNotchScreen(engine::Transform* node);

    // Template bindings "OnClick", "OnClickNoAnction" and "ClickByName".
    // Screens with handlers of their own override and fall back to this.
    bool OnUIMessage(const engine::UIMessage& message) override;

    static constexpr const char* GrayMaterialPath = "shader/gray";
};
