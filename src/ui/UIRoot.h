#pragma once
// The parent of the five layer roots and of the UI camera. Screens are placed
// under the root of their layer; parked screens wait under "HideRoot", which
// the scene keeps out of sight (closing does not deactivate them).

#include <map>

#include "engine/canvas/Camera.h"
#include "engine/core/Behaviour.h"
#include "ui/UIEnums.h"

class UIBase;

class UIRoot : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> _UICamera;
    std::map<EUILEVELTYPE, engine::Ref<engine::Transform>> _rootGroup;

    // Finds the camera and the layer roots among the direct children.
    using engine::Behaviour::Init;  // the template hook stays callable beside this one
    void Init();
    engine::Camera* GetUICamera() const { return _UICamera.Get(); }
    // Under the root of its layer (this object when that root is missing),
    // filling it, at position SiblingIndex - 1 among its siblings.
    void ShowUI(UIBase* uibase);
    // Under the Hide root (this object when it is missing).
    void HideUI(UIBase* uibase);

    // The root of a layer, or this object's transform when it has none.
    engine::Transform* RootOf(EUILEVELTYPE level) const;
};
