#include "ui/UIManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateContext.h"

namespace {
engine::Ref<UIManager> instance;

bool Alive(const UIBase* ui) {
    return ui && !ui->IsDestroying() && ui->gameObject && !ui->gameObject->IsDestroying();
}

void RemoveAll(std::string& s, const std::string& what) {
    for (size_t at; (at = s.find(what)) != std::string::npos;) s.erase(at, what.size());
}
}  // namespace

UIManager* UIManager::Instance() {
    return instance.Get();
}

void UIManager::Awake() {
    instance = this;
    if (!UIRoot) UIRoot = GetComponentInChildren<::UIRoot>(true);
    if (::UIRoot* root = UIRoot.Get()) root->Init();
    _dicUIObj.clear();
    _dicVisibleUIObj.clear();
    for (int i = 0; i < kEUILEVELTYPECount; ++i) _dicVisibleUIObj[static_cast<EUILEVELTYPE>(i)] = {};
}

void UIManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void UIManager::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    UIRoot = ctx.ResolveComponent<::UIRoot>(fields, "UIRoot");
}

engine::Camera* UIManager::UICamera() const {
    ::UIRoot* root = UIRoot.Get();
    return root ? root->GetUICamera() : nullptr;
}

UIBase* UIManager::Existing(EUITYPE uiType) const {
    auto it = _dicUIObj.find(uiType);
    if (it == _dicUIObj.end()) return nullptr;
    UIBase* ui = it->second.Get();
    return Alive(ui) ? ui : nullptr;
}

void UIManager::OpenUI(EUITYPE uiType) {
    Open(uiType, nullptr);
}

void UIManager::OpenUI(EUITYPE uiType, const engine::Params& param) {
    Open(uiType, &param);
}

void UIManager::Open(EUITYPE uiType, const engine::Params* param) {
    // A kept screen comes back as it was left: no parameters, no Init, no OnEnter.
    UIBase* ui = Existing(uiType);
    if (!ui) ui = LoadUI(uiType, param);
    if (ui) OnGetUIObject(ui);
}

UIBase* UIManager::LoadUI(EUITYPE uiType, const engine::Params* param) {
    std::string name(EUITYPEName(uiType));
    if (name.empty()) {
        engine::Log::Error("OpenUI: unknown screen id " + std::to_string(static_cast<int>(uiType)));
        return nullptr;
    }
    engine::GameObject* obj = engine::Resources::Instantiate("UIPrefabs/" + name);
    if (!obj) return nullptr;  // the loader logged which file and why
    RemoveAll(obj->name, "(Clone)");
    UIBase* ui = obj->GetComponent<UIBase>();
    if (!ui) {
        engine::Log::Error("UIPrefabs/" + name + ": the template has no screen component");
        engine::Object::Destroy(obj);
        return nullptr;
    }
    if (ui->UIType != uiType) {
        // Closing forgets a destroyed screen by its own UIType; a template that
        // names another one would leave a stale entry, so the opened id wins.
        engine::Log::Warning("UIPrefabs/" + name + ": UIType " + std::string(EUITYPEName(ui->UIType)) +
                             " replaced by " + name);
        ui->UIType = uiType;
    }
    if (param)
        for (engine::Behaviour* b : obj->GetComponents<engine::Behaviour>()) b->Init(*param);
    ui->OnEnter();
    _dicUIObj[uiType] = ui;
    return ui;
}

void UIManager::OnGetUIObject(UIBase* ui) {
    if (UIHadInVisibleList(ui)) return;
    if (::UIRoot* root = UIRoot.Get()) {
        root->ShowUI(ui);
    } else {
        // No root holder in the scene: the screen stays a scene root, filling it.
        engine::Log::Warning("OpenUI " + ui->gameObject->name + ": no UIRoot, the screen is not placed");
    }
    AddVisibleUIObj(ui);
    RefreshHandleAbleUI();
}

void UIManager::AddVisibleUIObj(UIBase* ui) {
    auto& list = _dicVisibleUIObj[ui->UILevelType];
    engine::Ref<UIBase> ref(ui);
    if (std::find(list.begin(), list.end(), ref) != list.end()) return;
    for (auto it = list.begin(); it != list.end(); ++it) {
        UIBase* other = it->Get();
        if (other && other->SiblingIndex >= ui->SiblingIndex) {
            list.insert(it, ref);
            return;
        }
    }
    // Nothing at or above it: the front, not the end (the list's own rule).
    list.insert(list.begin(), ref);
}

void UIManager::RemoveVisibleUIObj(UIBase* ui) {
    auto& list = _dicVisibleUIObj[ui->UILevelType];
    auto it = std::find(list.begin(), list.end(), engine::Ref<UIBase>(ui));
    if (it == list.end()) {
        engine::Log::Warning("RemoveVisibleUIObj " + ui->gameObject->name + " not in VisibleList");
        return;
    }
    list.erase(it);
}

bool UIManager::UIHadInVisibleList(UIBase* ui) const {
    auto it = _dicVisibleUIObj.find(ui->UILevelType);
    if (it == _dicVisibleUIObj.end()) return false;
    return std::find(it->second.begin(), it->second.end(), engine::Ref<UIBase>(ui)) != it->second.end();
}

std::vector<UIBase*> UIManager::VisibleList(EUILEVELTYPE level) const {
    std::vector<UIBase*> out;
    auto it = _dicVisibleUIObj.find(level);
    if (it == _dicVisibleUIObj.end()) return out;
    for (auto& r : it->second)
        if (UIBase* ui = r.Get()) out.push_back(ui);
    return out;
}

UIBase* UIManager::GetHandleAbleUI() const {
    // The Pop layer (the highest) is never searched: a screen there never takes
    // the focus from the one below it.
    for (int level = kEUILEVELTYPECount - 2; level >= 0; --level) {
        auto it = _dicVisibleUIObj.find(static_cast<EUILEVELTYPE>(level));
        if (it == _dicVisibleUIObj.end()) continue;
        // A screen destroyed by its own code leaves an empty handle behind;
        // it is skipped so the focus never lands on nothing.
        for (auto& r : it->second)
            if (UIBase* ui = r.Get(); Alive(ui)) return ui;
    }
    return nullptr;
}

void UIManager::RefreshHandleAbleUI() {
    UIBase* next = GetHandleAbleUI();
    UIBase* current = currentUI.Get();
    if (next == current) return;
    if (current) current->OnPause();
    currentUI = next;
    if (next) next->OnResume();
}

void UIManager::CloseUI(EUITYPE uiType) {
    auto it = _dicUIObj.find(uiType);
    CloseUI(it == _dicUIObj.end() ? nullptr : it->second.Get());
}

void UIManager::CloseUI(UIBase* uiObj) {
    if (!Alive(uiObj)) return;
    RemoveVisibleUIObj(uiObj);
    RefreshHandleAbleUI();
    // A screen its own code switched off is only taken out of the list.
    if (!uiObj->gameObject->activeSelf()) return;
    if (uiObj->UIOutType == EUIOUTTYPE::Hide) {
        if (::UIRoot* root = UIRoot.Get()) root->HideUI(uiObj);
    } else {
        _dicUIObj.erase(uiObj->UIType);
        engine::Object::Destroy(uiObj->gameObject);
    }
    uiObj->OnExit();
}
