#pragma once
// Template bindings of widget events to a behaviour's handler by name:
//   "onClick": "OnClick"                            -> nearest handler above, the button as argument
//   "onClick": { "method": "ClickByName", "text": "btnPlay", "target": "@" }
//   "onClick": [ ... several ... ]
// The behaviour that owns the handler implements IUIMessageTarget and says
// whether it took the message. Code binds with the UIEvent listeners instead.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"

namespace engine {

class TemplateContext;

struct UIMessage {
    std::string method;            // handler name from the template
    GameObject* sender = nullptr;  // the widget's object
    GameObject* object = nullptr;  // object argument (the sender unless the binding names one)
    std::string text;              // text argument: the binding's "text", a link's words, a field's text
    int value = 0;                 // number argument: a drop-down's index
};

class IUIMessageTarget {
public:
    virtual ~IUIMessageTarget() = default;
    // True when the handler exists; the message is then not passed further up.
    virtual bool OnUIMessage(const UIMessage& message) = 0;
};

struct UIBinding {
    std::string method;
    Ref<GameObject> target;  // none: the nearest accepting behaviour on the sender or above
    Ref<GameObject> object;  // none: the sender
    bool hasText = false;
    std::string text;
};

class UIBindings {
public:
    std::vector<UIBinding> items;
    bool Empty() const { return items.empty(); }
    // Reads fields[member] (text, object or list). Problems go to ctx.
    void Read(const nlohmann::json& fields, const std::string& member, TemplateContext& ctx);
    // Delivers every binding; `text`/`value` fill in what a binding leaves open.
    // An unanswered binding is logged once with the widget's path.
    void Dispatch(GameObject* sender, const std::string& text = {}, int value = 0) const;
};

}  // namespace engine
