/*
 * Finds a screen by type only while its layer lists it as visible, and switches the buttons
 * beneath a screen.
 */
#include "gameplay/ScreenLookup.h"

#include <algorithm>

#include "engine/canvas/Button.h"

namespace ScreenLookup {

UIBase* OpenBase(EUITYPE type) {
    UIManager* mgr = UIManager::Instance();
    if (!mgr) return nullptr;
    UIBase* ui = mgr->GetCom<UIBase>(type);
    if (!ui) return nullptr;
    // Existing is not enough: a screen the manager still holds but does not list as visible yields
    // null.
    auto visible = mgr->VisibleList(ui->UILevelType);
    return std::find(visible.begin(), visible.end(), ui) != visible.end() ? ui : nullptr;
}

void SetButtonsEnabled(UIBase* screen, bool enabled) {
    if (!screen || !screen->gameObject) return;
    for (engine::Button* b : screen->gameObject->GetComponentsInChildren<engine::Button>(true))
        b->SetEnabled(enabled);
}

}  // namespace ScreenLookup
