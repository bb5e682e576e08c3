#pragma once
// The rich-text markup of UI labels: <color=#RRGGBB>…</color> (also #RRGGBBAA and names such
// as red), <b>…</b>, <i>…</i>, <size=N>…</size>. Tags nest. Anything that is not a well-formed
// known tag, and a closing tag with nothing open, stays in the text as written.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"

namespace sg {

struct TextRun {
    std::string_view text;  // a slice of the parsed string
    Vec4 color{1.0f};
    int size = 0;
    bool bold = false;
    bool italic = false;
};

class RichText {
public:
    static void Parse(std::string_view text, const Vec4& baseColor, int baseSize, std::vector<TextRun>& out);
    static std::string Strip(std::string_view text);
    static bool ParseColor(std::string_view text, Vec4& out);  // "#RRGGBB", "#RRGGBBAA", "red", …
};

}  // namespace sg
