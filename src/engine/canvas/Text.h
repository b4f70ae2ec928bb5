#pragma once
// A label. The font is a resource ("Font/Normal"); glyphs and sizes come from
// the real font files, so layout widths are the same headless and on screen.
// With rich text on, colour/size/bold/italic tags and the link kit's #u/#h
// spans are read; a click on a #h span invokes onHyperlinkClick with its words.
// The generated mesh has one quad per visible glyph (see VertexHelper), which
// text effects edit through IMeshModifier.

#include <memory>
#include <string>

#include "engine/canvas/Graphic.h"
#include "engine/canvas/PointerEvents.h"
#include "engine/canvas/TextLayout.h"
#include "engine/canvas/UIEvent.h"
#include "engine/canvas/UIMessage.h"

namespace engine {

class Text;

struct TextHyperlink {
    Text* label = nullptr;
    int index = 0;
    std::string text;  // the link words
};

class Text : public Graphic, public IPointerClickHandler {
public:
    Text();
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    int fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10, resizeTextMaxSize = 40;
    // Text in logical order that must be shaped and ordered line by line
    // (right-to-left scripts); none for text that is drawn as it is.
    std::shared_ptr<const LineShaper> lineShaper;

    UIEvent<const TextHyperlink&> onHyperlinkClick;
    UIBindings onHyperlinkBindings;  // template "onHrefClick": the words go as the message text

    const std::string& text() const { return content; }
    // A text set this way is drawn as it is (no shaper); the second form sets
    // a text in logical order together with the shaper it needs.
    void SetText(const std::string& value) { SetText(value, nullptr); }
    void SetText(const std::string& value, std::shared_ptr<const LineShaper> shaper) {
        content = value;
        lineShaper = std::move(shaper);
    }

    std::shared_ptr<Font> font;
    // Loads a font resource ("Font/Normal"); false (logged) when it cannot.
    bool SetFont(const std::string& resourcePath);
    // The resource path the font came from ("" when made in code).
    std::string fontPath() const { return font ? font->path : std::string(); }
    // The engine's default label font, "Font/Normal".
    static std::shared_ptr<Font> DefaultFont();

    // Layout of the current text in the current rectangle (cached).
    const TextLayoutResult& Layout();
    float preferredWidth() { return Layout().preferredWidth; }
    float preferredHeight() { return Layout().preferredHeight; }
    // Hyperlink words, in order.
    const std::vector<std::string>& Hyperlinks();
    // Index of the link under a point in local space, or -1.
    int LinkAt(Vector2 localPoint);

    void OnPointerClick(PointerEventData& data) override;
    bool WantsPointerClick() const override;
    void CollectDraws(CanvasDrawContext& ctx) override;
    void Deserialize(const nlohmann::json& fields, TemplateContext& ctx) override;

protected:
    void PopulateMesh(VertexHelper& mesh) override;

private:
    std::string content;
    RichTextResult parsed;
    TextLayoutResult layout;
    // What the cached layout was made from.
    struct LayoutKey {
        std::string content;
        std::shared_ptr<Font> font;  // held, so a new font never reuses the address
        std::shared_ptr<const LineShaper> shaper;
        Rect rect;
        float lineSpacing = 0;
        Color color;
        int fontSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
        VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
        bool supportRichText = false, bestFit = false;
        int minSize = 0, maxSize = 0;
        bool valid = false;
    };
    LayoutKey cacheKey;
    bool LayoutIsCurrent(const Rect& rect) const;
};

}  // namespace engine
