#pragma once
// Registers the UI framework's component types with the template loader:
// the manager and root, the screen bases ("UIBase" for bare screens such as
// UITest, "UIBaseAni_61", "UIBaseAniFull_61"), the effect layer, the screen
// fits and the small visual helpers.
void RegisterUIComponents();
