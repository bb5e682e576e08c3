#pragma once
// Paces a narration's paragraph as subtitles: parts of at most two lines, as the label wraps
// them, each shown from the moment the voice reaches it. A voice reads at an even pace, so a
// part starts at the share of the paragraph's letters that come before it. A part never runs
// across the end of a sentence, so each one reads as a whole.

#include <cstddef>
#include <string_view>
#include <vector>

namespace sg {

struct SubtitlePart {
    size_t begin = 0, end = 0;  // the part's bytes in the paragraph
    float start = 0.0f;         // seconds into the narration
};

class SubtitlePacer {
public:
    static constexpr float kLettersPerSecond = 14.0f;  // the narrator's pace, when a length is unknown

    // Width of `text` in canvas units at `fontSize`; the default measures with the UI's font
    // as the label draws it (no kerning), else half an em a character.
    using Measure = float (*)(std::string_view text, int fontSize);
    static float FontWidth(std::string_view text, int fontSize);

    // `out` is replaced by the parts of `paragraph` for a label `lineWidth` units wide, spread
    // over `duration` seconds (0: at the narrator's pace).
    static void Pace(std::string_view paragraph, float lineWidth, int fontSize, float duration,
                     std::vector<SubtitlePart>& out, int maxLines = 2, Measure measure = FontWidth);
    // The part being spoken at `time` seconds: the last one started; -1 for none.
    static int PartAt(const std::vector<SubtitlePart>& parts, float time);
};

}  // namespace sg
