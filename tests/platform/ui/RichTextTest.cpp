/*
 * Checks the rich text markup at three levels: stripping tags to plain text, parsing into runs
 * that each carry colour, size and boldness, and the `Text` label that strips according to its
 * rich text flag.
 */
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

#include "platform/ui/Text.h"

namespace sg {
namespace {

// Malformed or unknown tags stay as literal text, and so does a close with no matching open. An
// open tag that is never closed is still removed.
TEST(RichText, StripRemovesWellFormedTagsOnly) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"<color=#FF0000>on</color>", "on"},
        {"VR mode: <color=red>off</color>!", "VR mode: off!"},
        {"<color=#00ff0080><b>a<i>b</i></b></color>c", "abc"},
        {"<color=\"yellow\">q</color>", "q"},
        {"<size=40>Big</size> small", "Big small"},
        {"a < b > c", "a < b > c"},
        {"<foo>bar</foo>", "<foo>bar</foo>"},
        {"<color=#GG0000>x</color>",
         "<color=#GG0000>x</color>"},  // bad colour: the close has nothing to close
        {"<color=red", "<color=red"},
        {"x</color>", "x</color>"},
        {"<color=red>unclosed", "unclosed"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::Strip(c.in), c.out) << c.in;
}

TEST(RichText, RunsCarryTheirStyle) {
    const Vec4 base(0.5f, 0.5f, 0.5f, 1.0f);
    std::vector<TextRun> runs;
    // The base colour and size 14 apply outside the tags. A nested tag adds to the enclosing
    // style, so "Mars" is bold and still red, and closing the colour brings the base back for "!".
    RichText::Parse("Gaze <color=#FF0000>at <b>Mars</b></color><size=30>!</size>", base, 14, runs);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "Gaze ");
    EXPECT_EQ(runs[0].color, base);
    EXPECT_EQ(runs[1].text, "at ");
    EXPECT_EQ(runs[1].color, Vec4(1, 0, 0, 1));
    EXPECT_FALSE(runs[1].bold);
    EXPECT_EQ(runs[2].text, "Mars");
    EXPECT_TRUE(runs[2].bold);
    EXPECT_EQ(runs[2].color, Vec4(1, 0, 0, 1));
    EXPECT_EQ(runs[3].text, "!");
    EXPECT_EQ(runs[3].size, 30);
    EXPECT_EQ(runs[3].color, base);

    Vec4 c;
    EXPECT_TRUE(RichText::ParseColor("#00000080", c));
    EXPECT_NEAR(c.a, 128.0f / 255.0f, 1e-6f);
    // Five hex digits fit no accepted form, and an unknown colour name is refused too.
    EXPECT_FALSE(RichText::ParseColor("#12345", c));
    EXPECT_FALSE(RichText::ParseColor("chartreuse", c));
}

TEST(RichText, TextLabelStripsOnlyWhenRich) {
    Text t("<color=red>on</color>");
    EXPECT_EQ(t.StrippedText(), "on");
    uint32_t v = t.version();
    t.SetText("<color=red>on</color>");
    EXPECT_EQ(t.version(), v);  // same text: nothing to redraw
    // Turning rich text off changes what is shown although the string is the same, so the version
    // must move.
    t.SetRichText(false);
    EXPECT_EQ(t.StrippedText(), "<color=red>on</color>");
    EXPECT_NE(t.version(), v);
}

}  // namespace
}  // namespace sg
