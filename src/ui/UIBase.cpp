/*
 * Supplies a screen's default reactions to the lifecycle calls and loads its settings from the
 * template. Entering activates the object, while gaining and losing focus switch the arrList
 * decorations through one shared helper. Deserialize lets BaseUI_61 read its fields first, and a
 * setting that is absent keeps its current value.
 */
#include "ui/UIBase.h"

#include "engine/resources/TemplateContext.h"

void UIBase::OnEnter() {
    gameObject->SetActive(true);
}

void UIBase::OnResume() {
    SetArrListActive(true);
}

void UIBase::OnPause() {
    SetArrListActive(false);
}

void UIBase::OnExit() {}

void UIBase::SetArrListActive(bool active) {
    for (auto& r : arrList)
        if (engine::GameObject* g = r.Get()) g->SetActive(active);
}

namespace {
// An enumeration member written as its name or its number.
template <class E, class ParseFn>
E ReadEnum(const nlohmann::json& fields, const char* member, E fallback, ParseFn parse,
           engine::TemplateContext& ctx) {
    // An absent or null member falls back silently. An integer is passed to parse as decimal text;
    // a value of another kind, such as a float, leaves v empty and is reported before falling
    // back.
    auto it = fields.find(member);
    if (it == fields.end() || it->is_null()) return fallback;
    std::optional<E> v;
    if (it->is_string())
        v = parse(it->template get<std::string>());
    else if (it->is_number_integer())
        v = parse(std::to_string(it->template get<int>()));
    if (!v) {
        ctx.Error(member, "not a known value: " + it->dump());
        return fallback;
    }
    return *v;
}
}  // namespace

void UIBase::Deserialize(const nlohmann::json& fields, engine::TemplateContext& ctx) {
    BaseUI_61::Deserialize(fields, ctx);
    UIType = ReadEnum(fields, "UIType", UIType, ParseEUITYPE, ctx);
    UILevelType = ReadEnum(fields, "UILevelType", UILevelType, ParseEUILEVELTYPE, ctx);
    UIOutType = ReadEnum(fields, "UIOutType", UIOutType, ParseEUIOUTTYPE, ctx);
    SiblingIndex = ctx.Int(fields, "SiblingIndex", SiblingIndex);
    // An array replaces the whole list, even when it is empty; a missing or non-array field leaves
    // the list as it was.
    if (auto it = fields.find("arrList"); it != fields.end() && it->is_array()) {
        arrList.clear();
        for (size_t i = 0; i < it->size(); ++i) {
            // An empty entry (null) is kept as an empty slot, as the list allows.
            std::string item = "arrList/" + std::to_string(i);
            // ResolveObject looks a reference up by field name, so each entry is wrapped in a
            // one-member object under a key such as arrList/2.
            nlohmann::json one = {{item, (*it)[i]}};
            arrList.emplace_back(ctx.ResolveObject(one, item));
        }
    }
}
