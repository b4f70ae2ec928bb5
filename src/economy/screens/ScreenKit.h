#pragma once
// Small pieces the redeem and skin screens share: filling labels and pictures
// found by child path, texts built from translated templates, tips, the game
// pause, and copies of list entries made from their templates (the engine has
// no object cloning, so every list keeps the template its first entry came from).

#include <string>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/GameObject.h"

class UIEffect_61;

namespace ScreenKit {

// Child by "a/b" path, inactive ones included; nullptr (not logged) when absent.
engine::GameObject* Child(engine::Transform* root, const std::string& path);
template <class T>
T* ChildComponent(engine::Transform* root, const std::string& path) {
    engine::GameObject* g = Child(root, path);
    return g ? g->GetComponent<T>() : nullptr;
}
// The first label at or below the object, inactive ones included.
engine::Text* LabelIn(engine::GameObject* obj);

void SetText(engine::Text* label, const std::string& text);
// A label that translates itself gets the key; a plain label the translation.
void SetKey(engine::Text* label, const std::string& key);
// Loads a picture; at its natural size when asked. A missing picture is logged
// by the image and leaves it drawing its plain rectangle.
void SetSprite(engine::Image* image, const std::string& path, bool nativeSize);
void SetActive(engine::GameObject* obj, bool active);
void SetActive(engine::Transform* t, bool active);

// The translation of an English text; the English text itself when the table
// has no row for it, so a text never goes blank for lack of a translation.
std::string Tr(const std::string& key);
// The translation with the first `from` replaced by `to` (levels and counts
// filled into translated sentences).
std::string TrReplace(const std::string& key, const std::string& from, const std::string& to);
std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to);

// The effect layer, or nullptr (logged with `what`) when it is not open.
UIEffect_61* Effect(const std::string& what);
// A tip of a localization key.
void ShowTip(const std::string& key);
// A tip of a text that is already translated and filled in: the effect layer
// translates what it is given, so the finished text is written over its label.
void ShowTipText(const std::string& text);

// The game under an overlay page: paused while it is open, resumed on leaving.
void PauseGame();
void ResumeGame();

// A new list entry from `templatePath` under `parent`, named `name`; nullptr
// (logged) when the template cannot be built.
engine::GameObject* MakeCopy(const std::string& templatePath, engine::Transform* parent,
                             const std::string& name);

}  // namespace ScreenKit
