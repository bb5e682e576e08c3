/*
 * Setters move the version only when a stored value really changes, so a layout cached against it
 * survives repeated sets.
 */
#include "platform/ui/Text.h"

namespace sg {

void Text::SetText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    MarkChanged();
}

void Text::SetFontSize(int size) {
    if (size == fontSize_ || size <= 0) return;
    fontSize_ = size;
    MarkChanged();
}

void Text::SetSizeScale(float s) {
    // Clamped before the comparison: 0.5 becomes 1, -1 becomes 0, and 3 after 2 changes nothing.
    s = s <= 0.0f ? 0.0f : MathUtil::Clamp(s, 1.0f, 2.0f);
    if (s == sizeScale_) return;
    sizeScale_ = s;
    MarkChanged();
}

void Text::SetAlignment(TextAnchor a) {
    if (a == alignment_) return;
    alignment_ = a;
    MarkChanged();
}

void Text::SetRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    MarkChanged();
}

std::string Text::StrippedText() const { return richText_ ? RichText::Strip(text_) : text_; }

void Text::Runs(std::vector<TextRun>& out) const {
    if (richText_) {
        RichText::Parse(text_, color(), fontSize_, out);
        return;
    }
    out.clear();
    TextRun r;
    // A view into text_, so the run must not outlive the label or its next SetText.
    r.text = text_;
    r.color = color();
    r.size = fontSize_;
    out.push_back(r);
}

}  // namespace sg
