#pragma once
// "Is that screen open?" as the level flow asks it: the screen exists and is
// among the visible screens of its layer (a parked, hidden screen is closed).

#include "ui/UIBase.h"
#include "ui/UIEnums.h"
#include "ui/UIManager.h"

namespace ScreenLookup {

UIBase* OpenBase(EUITYPE type);

template <class T>
T* Open(EUITYPE type) {
    return dynamic_cast<T*>(OpenBase(type));
}

// Enables or disables every button under a screen, hidden ones included.
void SetButtonsEnabled(UIBase* screen, bool enabled);

}  // namespace ScreenLookup
