/*
 * Builds a small screen from JSON text and checks that the values reach the live components.
 * Component types are registered by name first, then the text is parsed into a Template and
 * instantiated under a canvas, and the objects are looked up by path. A button press then shows
 * that the bindings read from the JSON reach the screen's own behaviour. A second, broken template
 * shows that bad values are logged and leave the defaults in place.
 */
#include <gtest/gtest.h>

#include "CanvasTestSupport.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/CanvasComponents.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/canvas/Text.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Template.h"

using namespace engine;
using namespace canvastest;

namespace {
// Stands in for a screen script: it records the messages it knows in order of arrival and returns
// false for the others, so they count as not handled here.
struct Screen61 : Behaviour, IUIMessageTarget {
    std::vector<std::string> got;
    bool OnUIMessage(const UIMessage& m) override {
        if (m.method == "OnClick")
            got.push_back("OnClick:" + m.object->name);
        else if (m.method == "ClickByName")
            got.push_back("ClickByName:" + m.text);
        else
            return false;
        return true;
    }
};
}  // namespace

TEST(CanvasTemplate, WidgetsReadTheirFieldsFromTemplates) {
    Engine e;
    RegisterCanvasComponents();
    ComponentRegistry::Register<Screen61>("Screen61");
    // Capturing starts before the first parse, so complaints from both parsing and instantiating
    // end up in it.
    LogCapture log;
    auto t = Template::FromText(R"({
      "name": "UIGift2_61", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      "components": [ { "type": "Screen61" }, { "type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false } ],
      "children": [
        { "name": "Panel", "rect": { "sizeDelta": [640, 720], "anchoredPosition": [0, 20] },
          "components": [ { "type": "Image", "color": "#FF000080", "imageType": "Filled",
                            "fillMethod": "Vertical", "fillAmount": 0.25 } ],
          "children": [
            { "name": "btnClose", "rect": { "sizeDelta": [80, 80] },
              "components": [ { "type": "Image" },
                              { "type": "Button", "onClick": ["OnClick", { "method": "ClickByName", "text": "btnX" }] } ] },
            { "name": "Title", "rect": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [-40, 60] },
              "components": [ { "type": "Text", "text": "DIAMONDS", "font": "Font/Arial Black", "fontSize": 36,
                                "alignment": "MiddleRight", "horizontalOverflow": "Overflow" } ] },
            { "name": "Scroll", "components": [ { "type": "ScrollRect", "content": "@Panel/Title", "horizontal": false } ] }
          ] } ] })",
                                "test/UIGift2_61.json");
    ASSERT_TRUE(t);
    Canvas* c = MakeCanvas();
    GameObject* root = t->Instantiate(c->transform());
    ASSERT_TRUE(root);
    auto* rt = root->transformAs<RectTransform>();
    ASSERT_TRUE(rt) << "the rect kind makes a RectTransform";
    EXPECT_EQ(rt->anchorMax, (Vector2{1, 1}));
    EXPECT_FLOAT_EQ(root->GetComponent<CanvasGroup>()->alpha, 0.5f);
    auto* img = root->transform()->Find("Panel")->gameObject->GetComponent<Image>();
    ASSERT_TRUE(img);
    EXPECT_EQ(img->type, Image::Type::Filled);
    EXPECT_EQ(img->fillMethod, FillMethod::Vertical);
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.25f);
    // The last two hex digits of #FF000080 are the alpha: 0x80 is 128, so about 0.502.
    EXPECT_NEAR(img->color.a, 128 / 255.0f, 1e-3);
    auto* title = root->transform()->Find("Panel/Title")->gameObject->GetComponent<Text>();
    EXPECT_EQ(title->text(), "DIAMONDS");
    EXPECT_EQ(title->fontPath(), "Font/Arial Black");
    EXPECT_EQ(title->alignment, TextAnchor::MiddleRight);
    // The anchors stretch the title across the 640 wide panel, and the sizeDelta of -40 is added
    // to that: 640 - 40 = 600.
    EXPECT_NEAR(title->rectTransform()->rect().width, 600, 1e-3);
    auto* scroll = root->transform()->Find("Panel/Scroll")->gameObject->GetComponent<ScrollRect>();
    // The reference "@Panel/Title" is resolved from the template's root, not from the Scroll
    // object that holds it.
    EXPECT_EQ(scroll->content.Get(), title->rectTransform());

    auto* button = root->transform()->Find("Panel/btnClose")->gameObject->GetComponent<Button>();
    // Pressed in code, so no pointer or frame is involved. Both onClick forms, the bare method
    // name and the object with a text, must arrive at the root's Screen61 in their listed order.
    button->Press();
    EXPECT_EQ(root->GetComponent<Screen61>()->got,
              (std::vector<std::string>{"OnClick:btnClose", "ClickByName:btnX"}));
    // This has to come before the broken template, which logs to the same capture.
    for (const auto& entry : log.Entries()) EXPECT_NE(entry.level, LogLevel::Error) << entry.text;

    // A broken field is named with its file and path and keeps its default.
    auto bad = Template::FromText(
        R"({ "name": "Bad", "rect": {}, "components": [ { "type": "Text", "alignment": "Sideways", "fontSize": "big" } ] })",
        "test/Bad.json");
    GameObject* b = bad->Instantiate(c->transform());
    EXPECT_EQ(b->GetComponent<Text>()->alignment, TextAnchor::UpperLeft);
    EXPECT_EQ(b->GetComponent<Text>()->fontSize, 14);
    EXPECT_TRUE(log.Contains("test/Bad.json"));
    EXPECT_TRUE(log.Contains("alignment"));
}
