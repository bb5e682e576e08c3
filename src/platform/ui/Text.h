#pragma once
// A text label: the string (rich-text markup allowed), font size, colour and alignment in its
// RectTransform. It does not take pointer hits unless asked to.

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

namespace sg {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    Text() : Graphic(GraphicKind::Text) { raycastTarget_ = false; }
    explicit Text(std::string_view text) : Text() { text_.assign(text); }

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);  // reuses its buffer: no allocation for a same-size label
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    // Its own growth (1 to 2) in place of its canvas's text scale; 0: the canvas's.
    float sizeScale() const { return sizeScale_; }
    void SetSizeScale(float s);
    bool richText() const { return richText_; }
    void SetRichText(bool on);

    std::string StrippedText() const;            // what a reader sees: the text without markup
    void Runs(std::vector<TextRun>& out) const;  // styled runs to draw, in order

private:
    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    float sizeScale_ = 0.0f;
};

}  // namespace sg
