/*
 * Reads named handlers from template JSON and later delivers widget events to them. Read appends
 * bindings to items; Dispatch turns each into a UIMessage and offers it, through Deliver, to
 * components that implement IUIMessageTarget until one accepts. A binding with a target asks that
 * object alone, the others climb from the sender through its parents.
 */
#include "engine/canvas/UIMessage.h"

#include "engine/core/Log.h"
#include "engine/resources/TemplateContext.h"

namespace engine {

namespace {
// The first component that accepts ends the search on this object. Disabled behaviours are passed
// over; targets that are not a Behaviour have no such check.
bool Deliver(GameObject* g, const UIMessage& m) {
    for (auto& c : g->Components()) {
        auto* t = c->As<IUIMessageTarget>();
        if (!t || c->IsDestroying()) continue;
        if (auto* b = c->As<Behaviour>(); b && !b->isActiveAndEnabled()) continue;
        if (t->OnUIMessage(m)) return true;
    }
    return false;
}
}  // namespace

void UIBindings::Read(const nlohmann::json& fields, const std::string& member, TemplateContext& ctx) {
    auto it = fields.find(member);
    if (it == fields.end() || it->is_null()) return;
    auto readOne = [&](const nlohmann::json& v, const std::string& where) {
        UIBinding b;
        if (v.is_string()) {
            b.method = v.get<std::string>();
        } else if (v.is_object()) {
            b.method = ctx.String(v, "method", "");
            if (v.contains("target")) b.target = ctx.ResolveObject(v, "target");
            if (v.contains("object")) b.object = ctx.ResolveObject(v, "object");
            if (v.contains("text")) {
                b.hasText = true;
                b.text = ctx.String(v, "text", "");
            }
        }
        // A number, or an object without a method, arrives here with an empty name; it is reported
        // and dropped while the rest of a list is still read.
        if (b.method.empty()) {
            ctx.Error(where, "expected a handler name or {\"method\": ...}");
            return;
        }
        items.push_back(std::move(b));
    };
    if (it->is_array()) {
        for (size_t i = 0; i < it->size(); ++i) readOne((*it)[i], member + "/" + std::to_string(i));
    } else {
        readOne(*it, member);
    }
}

void UIBindings::Dispatch(GameObject* sender, const std::string& text, int value) const {
    for (const UIBinding& b : items) {
        UIMessage m;
        m.method = b.method;
        m.sender = sender;
        m.object = b.object ? b.object.Get() : sender;
        // Testing hasText lets a binding send an explicitly empty text instead of the widget's
        // own.
        m.text = b.hasText ? b.text : text;
        m.value = value;
        bool taken = false;
        if (b.target) {
            taken = Deliver(b.target.Get(), m);
        } else {
            for (GameObject* g = sender; g && !taken; g = g->Parent()) taken = Deliver(g, m);
        }
        if (!taken && sender) Log::Warning(sender->Path() + ": no handler took \"" + b.method + "\"");
    }
}

}  // namespace engine
