/*
 * Keeps a chosen index into a list of options, mirrors its text in the caption and builds the
 * pop-up list on demand. A click toggles between Show and Hide; each item's button goes through
 * SetValue, so picks by hand and by code share the same clamping and events. The open list is a
 * child object held by a reference, and that reference is also what marks the widget as expanded.
 */
#include "engine/canvas/Dropdown.h"

#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/resources/TemplateContext.h"

namespace engine {

void Dropdown::SetValueWithoutNotify(int index) {
    // With three options, 7 becomes 2 and -1 becomes 0. The empty case is separate because clamp
    // needs an upper bound no lower than the lower one.
    current = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::SetValue(int index) {
    int old = current;
    SetValueWithoutNotify(index);
    // Compared after clamping, so asking for 7 when the last of three options is already chosen
    // fires nothing.
    if (current == old) return;
    // The template bindings run before the code listeners, and both see the new value and caption.
    onValueChangedBindings.Dispatch(
        gameObject, options.empty() ? "" : options[static_cast<size_t>(current)].text, current);
    onValueChanged.Invoke(current);
}

// Appends without moving the selection. A list that is already open is not rebuilt and shows the
// new options the next time it opens.
void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, {}});
    RefreshShownValue();
}

// Resets the index without firing onValueChanged.
void Dropdown::ClearOptions() {
    options.clear();
    current = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // The index must lie within the options whenever there are any; an empty list blanks the
    // caption.
    if (Text* t = captionText.Get())
        t->SetText(options.empty() ? std::string() : options[static_cast<size_t>(current)].text);
}

void Dropdown::Show() {
    // An open list blocks a second one, which would otherwise replace the reference and leave the
    // first with nothing to close it.
    if (list || !IsInteractable()) return;
    auto* own = gameObject->transformAs<RectTransform>();
    GameObject* l = GameObject::Create<RectTransform>("Dropdown List", transform());
    list = l;
    auto* lrt = l->transformAs<RectTransform>();
    float w = own ? own->rect().width : 200, h = own ? own->rect().height : 40;
    // Anchored along the widget's bottom edge with the pivot at its own top, so the list hangs
    // below. A zero width delta matches the widget's width, and three options at height 40 make it
    // 120 tall.
    lrt->anchorMin = {0, 0};
    lrt->anchorMax = {1, 0};
    lrt->pivot = {0.5f, 1};
    lrt->sizeDelta = {0, h * static_cast<float>(options.size())};
    l->AddComponent<Image>()->color = {1, 1, 1, 1};
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item =
            GameObject::Create<RectTransform>("Item " + std::to_string(i) + ": " + options[i].text, lrt);
        auto* irt = item->transformAs<RectTransform>();
        irt->anchorMin = irt->anchorMax = {0.5f, 1};
        irt->pivot = {0.5f, 1};
        irt->sizeDelta = {w, h};
        // Items stack downwards from the top edge: at height 40, item 2 sits at -80.
        irt->SetAnchoredPosition({0, -h * static_cast<float>(i)});
        item->AddComponent<Image>()->color = {0.95f, 0.95f, 0.95f, 1};
        GameObject* label = GameObject::Create<RectTransform>("Item Label", irt);
        auto* trt = label->transformAs<RectTransform>();
        trt->anchorMin = {0, 0};
        trt->anchorMax = {1, 1};
        trt->sizeDelta = {};
        auto* t = label->AddComponent<Text>();
        t->SetText(options[i].text);
        t->color = Color::Black();
        t->alignment = TextAnchor::MiddleCenter;
        if (Text* cap = captionText.Get()) {
            t->font = cap->font;
            t->fontSize = cap->fontSize;
        }
        // Keeps the label out of hit tests, so the pointer lands on the item's image, which shares
        // its object with the button.
        t->raycastTarget = false;
        int index = static_cast<int>(i);
        // The listener holds a reference and a copied index, so it does nothing if the dropdown
        // has gone by the time of the click.
        Ref<Dropdown> self(this);
        item->AddComponent<Button>()->onClick.AddListener([self, index] {
            if (Dropdown* d = self.Get()) {
                d->SetValue(index);
                d->Hide();
            }
        });
    }
}

void Dropdown::Hide() {
    if (GameObject* l = list.Get()) Object::Destroy(l);
    // Cleared at once, so IsExpanded is false right after the call. Calling this on a closed list
    // does nothing, which OnDisable relies on.
    list.Reset();
}

void Dropdown::OnPointerClick(PointerEventData& data) {
    (void)data;
    if (!IsInteractable()) return;
    if (list)
        Hide();
    else
        Show();
}

void Dropdown::Deserialize(const nlohmann::json& f, TemplateContext& ctx) {
    Selectable::Deserialize(f, ctx);
    if (f.contains("captionText")) captionText = ctx.ResolveComponent<Text>(f, "captionText");
    if (f.contains("options")) {
        const auto& o = f["options"];
        if (!o.is_array()) {
            ctx.Error("options", "expected a list of texts");
        } else {
            for (const auto& item : o) {
                // Entries may be plain strings or objects with a text and an optional image. A
                // malformed entry is reported and skipped, and the rest are still read.
                if (item.is_string())
                    options.push_back({item.get<std::string>(), {}});
                else if (item.is_object() && item.contains("text") && item["text"].is_string())
                    options.push_back({item["text"].get<std::string>(), item.value("image", std::string())});
                else
                    ctx.Error("options", "an option is neither a text nor { \"text\": ... }");
            }
        }
    }
    // Read after the options so that the clamp sees the full list. No event fires here, and the
    // caption is filled in by Start.
    current = ctx.Int(f, "value", current);
    if (!options.empty()) current = std::clamp(current, 0, static_cast<int>(options.size()) - 1);
    onValueChangedBindings.Read(f, "onValueChanged", ctx);
}

}  // namespace engine
