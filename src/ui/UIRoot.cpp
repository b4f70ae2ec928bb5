#include "ui/UIRoot.h"

#include <algorithm>
#include <string>

#include "engine/canvas/RectTransform.h"
#include "engine/core/Log.h"
#include "ui/UIBase.h"

namespace {
bool Gone(const UIBase* ui) {
    return !ui || ui->IsDestroying() || !ui->gameObject || ui->gameObject->IsDestroying();
}
// The screen's place in its layer: above every screen with the same or a lower
// SiblingIndex, below the first with a higher one, so a larger setting draws on
// top whatever order the screens opened in. (Taking SiblingIndex - 1 as a plain
// position put the last screen opened on top whenever the layer held fewer
// screens than that: the guide, 50, over the effect layer's tips, 100.)
// Objects without a screen keep their places.
int PlaceAmongSiblings(const UIBase* ui) {
    const engine::Transform* t = ui->transform();
    const engine::Transform* parent = t->parent();
    if (!parent) return 0;
    int place = 0;
    for (int i = 0; i < parent->childCount(); ++i) {
        const engine::Transform* c = parent->GetChild(i);
        if (c == t) continue;
        const UIBase* other = c->gameObject->GetComponent<UIBase>();
        if (other && !Gone(other) && other->SiblingIndex > ui->SiblingIndex) break;
        ++place;
    }
    return place;
}
}  // namespace

void UIRoot::Init() {
    engine::GameObject* cam = gameObject->FindChild("UICamera");
    engine::Camera* camera = cam ? cam->GetComponent<engine::Camera>() : nullptr;
    if (!camera) {
        engine::Log::Error("找不到UI相机");
        return;
    }
    _UICamera = camera;
    _rootGroup.clear();
    const std::pair<const char*, EUILEVELTYPE> roots[] = {{"HideRoot", EUILEVELTYPE::Hide},
                                                          {"MainRoot", EUILEVELTYPE::Main},
                                                          {"MiddleRoot", EUILEVELTYPE::Middle},
                                                          {"PopRoot", EUILEVELTYPE::Pop},
                                                          {"TipRoot", EUILEVELTYPE::Tip}};
    for (auto [name, level] : roots)
        if (engine::GameObject* g = gameObject->FindChild(name)) _rootGroup[level] = g->transform();
}

engine::Transform* UIRoot::RootOf(EUILEVELTYPE level) const {
    auto it = _rootGroup.find(level);
    if (it != _rootGroup.end())
        if (engine::Transform* t = it->second.Get()) return t;
    return transform();
}

void UIRoot::ShowUI(UIBase* uibase) {
    if (Gone(uibase)) {
        std::string layer = uibase ? std::string(EUILEVELTYPEName(uibase->UILevelType)) : std::string();
        engine::Log::Error("不存在的UI类型:" + layer);
        return;
    }
    engine::Transform* t = uibase->transform();
    t->SetParent(RootOf(uibase->UILevelType), false);
    t->SetSiblingIndex(PlaceAmongSiblings(uibase));
    t->localPosition = engine::Vector3::Zero();
    t->localRotation = engine::Quaternion::Identity();
    t->localScale = engine::Vector3::One();
    if (auto* rt = dynamic_cast<engine::RectTransform*>(t)) {
        rt->sizeDelta = {0, 0};
        rt->SetAnchoredPosition({0, 0});
    }
}

void UIRoot::HideUI(UIBase* uibase) {
    if (Gone(uibase)) return;
    uibase->transform()->SetParent(RootOf(EUILEVELTYPE::Hide), false);
}
