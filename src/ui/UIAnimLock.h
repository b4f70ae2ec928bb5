#pragma once
// A screen's share of the global UI-animation counter (isPlayAnction). Every
// animation raises it once and lowers it once; a screen destroyed in the middle
// of an animation gives back what it still holds, so a closed screen can never
// leave every button of the game blocked.

#include "app/App_61.h"
#include "app/GameManagerZL_61.h"

class UIAnimLock {
public:
    void Raise() {
        if (auto* gm = App_61::GameManager.get()) {
            gm->SetIsPlayAnction(true);
            ++held;
        }
    }
    void Lower() {
        if (held <= 0) return;
        --held;
        if (auto* gm = App_61::GameManager.get()) gm->SetIsPlayAnction(false);
    }
    void ReleaseAll() {
        while (held > 0) Lower();
    }
    int Held() const { return held; }

private:
    int held = 0;
};
