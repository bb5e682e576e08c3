#include "solar/SubtitlePacer.h"

#include <cstdint>

#include "platform/render/Font.h"

namespace sg {

namespace {

bool EndsSentence(std::string_view word) {
    if (word.empty()) return false;
    const char c = word.back();
    return c == '.' || c == '!' || c == '?';
}

size_t Letters(std::string_view s) {
    size_t n = 0;
    for (char c : s) n += c != ' ' && c != '\n';
    return n;
}

}  // namespace

float SubtitlePacer::FontWidth(std::string_view text, int fontSize) {
    const Font* font = Font::Default(false);
    float w = 0.0f;
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = Font::NextCodepoint(text, i);
        w += font ? font->Glyph(cp).advance * float(fontSize) / Font::kBakeSize : 0.5f * float(fontSize);
    }
    return w;
}

void SubtitlePacer::Pace(std::string_view paragraph, float lineWidth, int fontSize, float duration,
                         std::vector<SubtitlePart>& out, int maxLines, Measure measure) {
    out.clear();
    const float space = measure(" ", fontSize);
    // Greedy wrapping at spaces, as the label does: a word that does not fit starts a line
    // (a word wider than the line stays whole); every maxLines lines, or at a sentence's end,
    // a part is closed.
    size_t partBegin = std::string_view::npos, partEnd = 0;
    int lines = 0;
    float width = 0.0f;
    auto close = [&] {
        if (partBegin != std::string_view::npos) out.push_back({partBegin, partEnd, 0.0f});
        partBegin = std::string_view::npos;
        lines = 0;
        width = 0.0f;
    };
    for (size_t i = 0; i < paragraph.size();) {
        if (paragraph[i] == ' ' || paragraph[i] == '\n') {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < paragraph.size() && paragraph[j] != ' ' && paragraph[j] != '\n') ++j;
        const std::string_view word = paragraph.substr(i, j - i);
        const float w = measure(word, fontSize);
        if (partBegin == std::string_view::npos) {
            partBegin = i;
            lines = 1;
            width = w;
        } else if (width + space + w > lineWidth) {
            if (lines == maxLines) {
                close();
                partBegin = i;
                lines = 1;
                width = w;
            } else {
                ++lines;
                width = w;
            }
        } else {
            width += space + w;
        }
        partEnd = j;
        if (EndsSentence(word)) close();
        i = j;
    }
    close();

    size_t total = 0;
    for (const SubtitlePart& p : out) total += Letters(paragraph.substr(p.begin, p.end - p.begin));
    // A clip whose length is not known yet (its file still on the way) is timed at the voice's
    // own pace, about 14 letters a second.
    if (duration <= 0.0f) duration = float(total) / kLettersPerSecond;
    size_t before = 0;
    for (SubtitlePart& p : out) {
        p.start = total > 0 ? duration * float(before) / float(total) : 0.0f;
        before += Letters(paragraph.substr(p.begin, p.end - p.begin));
    }
}

int SubtitlePacer::PartAt(const std::vector<SubtitlePart>& parts, float time) {
    int at = -1;
    for (size_t i = 0; i < parts.size() && parts[i].start <= time; ++i) at = int(i);
    return at;
}

}  // namespace sg
