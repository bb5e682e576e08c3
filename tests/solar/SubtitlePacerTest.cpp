#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "solar/SubtitlePacer.h"

namespace sg::test {
namespace {

// Ten units a character, spaces included: a line of 100 units holds ten characters.
float Mono(std::string_view text, int) { return 10.0f * float(text.size()); }

struct Case {
    const char* paragraph;
    float duration;
    std::vector<std::string> parts;
    std::vector<float> starts;
};

std::vector<std::string> Texts(std::string_view paragraph, const std::vector<SubtitlePart>& parts) {
    std::vector<std::string> out;
    for (const SubtitlePart& p : parts) out.emplace_back(paragraph.substr(p.begin, p.end - p.begin));
    return out;
}

TEST(SubtitlePacer, ParagraphsBreakIntoPartsOfTwoLinesTimedByTheirLetters) {
    const Case cases[] = {
        // Lines "One two" / "three four" / "five six" / "seven.": two parts of two lines; the
        // second starts after the first's 15 letters out of 28.
        {"One two three four five six seven.", 28.0f, {"One two three four", "five six seven."}, {0.0f, 15.0f}},
        // A sentence's end closes its part, even after one line.
        {"Short one. And another short one.",
         28.0f,
         {"Short one.", "And another", "short one."},
         {0.0f, 9.0f, 19.0f}},
        // A word wider than the line stays whole on a line of its own.
        {"Supercalifragilistic word.", 4.0f, {"Supercalifragilistic word."}, {0.0f}},
        // Line feeds and runs of spaces are only spaces.
        {"One  two\nthree four five six seven.", 28.0f, {"One  two\nthree four", "five six seven."}, {0.0f, 15.0f}},
        // No length known yet: the narrator's pace of 14 letters a second.
        {"One two three four five six seven.", 0.0f, {"One two three four", "five six seven."}, {0.0f, 15.0f / 14.0f}},
        {"", 5.0f, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paragraph);
        std::vector<SubtitlePart> parts;
        SubtitlePacer::Pace(c.paragraph, 100.0f, 20, c.duration, parts, 2, Mono);
        EXPECT_EQ(Texts(c.paragraph, parts), c.parts);
        ASSERT_EQ(parts.size(), c.starts.size());
        for (size_t i = 0; i < parts.size(); ++i) EXPECT_NEAR(parts[i].start, c.starts[i], 1e-4f) << i;
    }
}

TEST(SubtitlePacer, ThePartShownIsTheLastOneStarted) {
    std::vector<SubtitlePart> parts;
    SubtitlePacer::Pace("One two three four five six seven.", 100.0f, 20, 28.0f, parts, 2, Mono);
    const std::pair<float, int> at[] = {{0.0f, 0}, {14.9f, 0}, {15.0f, 1}, {100.0f, 1}};
    for (const auto& [time, part] : at) EXPECT_EQ(SubtitlePacer::PartAt(parts, time), part) << time;
    EXPECT_EQ(SubtitlePacer::PartAt({}, 1.0f), -1);
}

}  // namespace
}  // namespace sg::test
