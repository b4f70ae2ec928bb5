/*
 * Helpers over the engine's objects, labels and pictures that accept missing targets: the lookups
 * return nullptr, and SetKey, SetSprite and SetActive ignore a null, so calls can be nested
 * without checks in between. Translated texts go through Tr, and both kinds of tip go through
 * Effect. Nothing is stored here; the pause helpers write the shared MainManager::GameState.
 */
#include "economy/screens/ScreenKit.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "gameplay/MainManager.h"
#include "localization/Localization.h"
#include "localization/LocalizationText.h"
#include "ui/UIEffect_61.h"
#include "ui/UILabel.h"
#include "ui/UIManager.h"

namespace ScreenKit {

engine::GameObject* Child(engine::Transform* root, const std::string& path) {
    if (!root) return nullptr;
    engine::Transform* t = root->Find(path);
    return t ? t->gameObject : nullptr;
}

engine::Text* LabelIn(engine::GameObject* obj) {
    return obj ? obj->GetComponentInChildren<engine::Text>(true) : nullptr;
}

void SetText(engine::Text* label, const std::string& text) {
    UILabel::Set(label, text);
}

void SetKey(engine::Text* label, const std::string& key) {
    if (!label) return;
    if (auto* loc = dynamic_cast<LocalizationText*>(label))
        loc->SetKey(key);
    else
        label->SetText(Tr(key));
}

void SetSprite(engine::Image* image, const std::string& path, bool nativeSize) {
    if (!image) return;
    // The size is taken only from a picture that loaded, so a failed load leaves the rectangle as
    // large as it was.
    if (image->SetSprite(path) && nativeSize) image->SetNativeSize();
}

void SetActive(engine::GameObject* obj, bool active) {
    // Compares the object's own flag, not whether its parents are active, and skips the call when
    // nothing would change.
    if (obj && obj->activeSelf() != active) obj->SetActive(active);
}

void SetActive(engine::Transform* t, bool active) {
    if (t) SetActive(t->gameObject, active);
}

std::string Tr(const std::string& key) {
    std::string text = Localization::GetValue(key);
    return text.empty() ? key : text;
}

std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to) {
    // An empty `from` would match at position 0 and put `to` in front of the text. Otherwise only
    // the first match changes: "N of N" with N replaced by 3 becomes "3 of N".
    if (from.empty()) return text;
    size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::string TrReplace(const std::string& key, const std::string& from, const std::string& to) {
    return ReplaceFirst(Tr(key), from, to);
}

UIEffect_61* Effect(const std::string& what) {
    UIManager* ui = UIManager::Instance();
    UIEffect_61* fx = ui ? ui->GetCom<UIEffect_61>(EUITYPE::UIEffect_61) : nullptr;
    if (!fx) engine::Log::Error("UIEffect_61 is not open; " + what + " is not shown");
    return fx;
}

void ShowTip(const std::string& key) {
    if (UIEffect_61* fx = Effect("the tip \"" + key + "\"")) fx->ShowStrTip(key);
}

void ShowTipText(const std::string& text) {
    UIEffect_61* fx = Effect("the tip \"" + text + "\"");
    if (!fx) return;
    // This call has to come first, since the label overwritten below belongs to the tip it adds.
    fx->ShowStrTip(text);
    // The tip just shown is the last child of the tip holder.
    engine::Transform* holder = fx->strTipContent.Get();
    if (holder && holder->childCount() > 0)
        SetText(LabelIn(holder->GetChild(holder->childCount() - 1)->gameObject), text);
}

void PauseGame() {
    // The state is set, not counted: one ResumeGame ends the pause however many PauseGame calls
    // came before it.
    MainManager::GameState = GameState::Pause;
}

void ResumeGame() {
    MainManager::GameState = GameState::Start;
}

engine::GameObject* MakeCopy(const std::string& templatePath, engine::Transform* parent,
                             const std::string& name) {
    // Checked apart from a failed build, so the log tells a list without a template from a
    // template that cannot be built.
    if (templatePath.empty()) {
        engine::Log::Error("no template to copy \"" + name + "\" from");
        return nullptr;
    }
    engine::GameObject* g = engine::Resources::Instantiate(templatePath, parent);
    if (!g) {
        engine::Log::Error("the template " + templatePath + " for \"" + name + "\" cannot be built");
        return nullptr;
    }
    g->name = name;
    return g;
}

}  // namespace ScreenKit
