#pragma once
// A drop-down list: options, the chosen index and a caption label. A click
// opens a plain list of option buttons under the widget; choosing one sets
// the value and closes it. Code and bots set `value` through SetValue.

#include <string>
#include <vector>

#include "engine/canvas/Selectable.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/UIEvent.h"
#include "engine/canvas/UIMessage.h"

namespace engine {

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::string image;  // sprite path, optional
    };

    std::vector<OptionData> options;
    Ref<Text> captionText;
    UIEvent<int> onValueChanged;
    UIBindings onValueChangedBindings;

    int value() const { return current; }
    // Clamped to the options; fires onValueChanged when it changed.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list); }

    void OnPointerClick(PointerEventData& data) override;
    void Start() override { RefreshShownValue(); }
    void OnDisable() override { Hide(); }
    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;

private:
    int current = 0;
    Ref<GameObject> list;
};

}  // namespace engine
