/*
 * Checks how settings text becomes typed values and what happens when the text is bad. A load
 * returns an optional error: a syntax, size or file problem sets it, while a value of the wrong
 * type or an undeclared key only logs a warning and the load still succeeds. Most tests therefore
 * open a log capture before loading, load a fresh Config, then look at both the getters and the
 * captured lines. Two getter families are compared: GetString, GetNumber and their like take a
 * fallback from the caller, while Text and Number use the default declared for the key.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

#include "platform/app/Config.h"
#include "platform/app/TomlBounds.h"
#include "support/TestUtil.h"

using namespace sg;

namespace {

// The separator goes before each piece but the first, so Repeat("a", 3, ".") gives "a.a.a" with no
// dot at the end; n = 0 gives an empty string.
std::string Repeat(const std::string& s, int n, const std::string& separator = "") {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? separator : "") + s;
    return out;
}

TEST(Config, ReadsValuesByDottedPathWithFallbacks) {
    // Must exist before the load, because the unknown-key warnings checked at the end are logged
    // by LoadString.
    test::LogCapture log;
    Config c;
    // An empty result means the text was parsed; the load is asserted because the reads below mean
    // nothing without it.
    ASSERT_FALSE(
        c.LoadString("[links]\nstore = \"https://example.org/app\"\n[xr]\nscale = 2\nratio = 0.5\non = true\n"
                     "mouse_degrees_per_pixel = 1\n"));
    EXPECT_EQ(c.GetString("links.store"), "https://example.org/app");
    EXPECT_EQ(c.Text("links.store"), "https://example.org/app");
    EXPECT_EQ(c.GetString("links.missing", "none"), "none");
    EXPECT_EQ(c.GetNumber("xr.scale"), 2.0) << "integers read as numbers too";
    EXPECT_EQ(c.Number("xr.mouse_degrees_per_pixel"), 1.0);
    EXPECT_EQ(c.GetNumber("xr.ratio"), 0.5);
    EXPECT_EQ(c.GetInt("xr.scale"), 2);
    EXPECT_EQ(c.GetInt("xr.ratio", 9), 9) << "a fraction is not an integer";
    EXPECT_TRUE(c.GetBool("xr.on"));
    EXPECT_EQ(c.GetNumber("links.store", 7.0), 7.0) << "a value of another type reads as the fallback";
    EXPECT_EQ(c.Text("xr.viewer"), "cardboard-v2") << "an absent declared key reads as its default";
    // The three are scale, ratio and on. mouse_degrees_per_pixel sits in the same table but is
    // declared, so it adds no warning.
    EXPECT_EQ(log.Count("unknown key xr."), 3) << "undeclared keys still read, with a warning";
}

TEST(Config, MalformedFileReportsFileAndLine) {
    test::TempDir dir;
    std::string path = dir.File("game.toml");
    std::ofstream(path) << "[ads]\nbanner = \"ok\"\ninterstitial = \n";
    Config c;
    auto err = c.LoadFile(path);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->file, path);
    EXPECT_EQ(err->line, 3);
    EXPECT_FALSE(err->reason.empty());
    // rfind with start position 0 can match only at the beginning, so this is a "starts with"
    // check for the path:line: prefix.
    EXPECT_EQ(err->Message().rfind(path + ":3: ", 0), 0u);
}

// Files that once crashed the parser (stack overflow, assertions) or could exhaust it: each is an
// error with its line, in every build.
TEST(Config, HostileFilesAreErrorsWithTheirLine) {
    struct Case {
        std::string text;
        int line;
        std::string reason;  // a fragment; empty: any parser error
    };
    const Case cases[] = {
        {"[" + Repeat("a", 250000, ".") + "]\nb=1\n", 1, "nested too deep"},
        {"x = 1\n" + Repeat("a", 20000, ".") + " = 1\n", 2, "nested too deep"},
        {"[t]\nv = " + Repeat("[", 5000) + "\n", 2, "nested"},
        {"v = [\n" + Repeat("[\n", 100) + "\n", 33, "nested deeper than 32"},
        {"v = " + Repeat("{ a = ", 2000) + "1" + Repeat("}", 2000) + "\n", 1, "nested"},
        {"[.a]\n", 1, ""},
        {"[a.a\xc8\x9e]\n", 1, ""},  // a letter the parser's whitespace table does not list
        {"[.\n", 1, ""},
        {"[ .x]\n", 1, ""},
        {"[[.a]]\n", 1, ""},
        {"a = 1\n" + Repeat("k", 300) + " = 1\n", 2, "key or bare value longer than 256"},
        {"\"" + Repeat("k", 300) + "\" = 1\n", 1, "key longer than"},
        {"s = \"\"\"\n\n" + Repeat("a.", 300) + "\n", 1, "unterminated"},
        {std::string(TomlBounds::kMaxBytes + 1, '#'), 0, "larger than"},
    };
    for (const Case& c : cases) {
        Config config;
        auto err = config.LoadString(c.text, "hostile.toml");
        // Only the first 40 characters go into the failure message, since some of these texts are
        // hundreds of kilobytes long.
        ASSERT_TRUE(err) << c.text.substr(0, 40);
        EXPECT_EQ(err->line, c.line) << c.text.substr(0, 40) << ": " << err->Message();
        // Searching for an empty string succeeds at position 0, so the cases without a reason
        // accept whatever the parser reports.
        EXPECT_NE(err->reason.find(c.reason), std::string::npos) << err->Message();
        EXPECT_EQ(err->Message().rfind("hostile.toml:", 0), 0u) << err->Message();
    }
    // Strings hide what looks like structure; a fair file with many dots in its texts is fine.
    Config fair;
    // The same patterns that are refused above stand here inside strings and a comment: 800 bytes
    // of "a." pass the 256-byte key limit and 400 brackets pass the nesting limit, yet neither
    // counts. The last value puts the letter refused in a table name right after a line-ending
    // backslash.
    EXPECT_FALSE(fair.LoadString("[links]\nstore = \"" + Repeat("a.", 400) + "\"\n# " + Repeat("[.", 400) +
                                 "\nfacebook = '''\n" + Repeat("{.", 400) + "\n'''\n" +
                                 "twitter = \"\"\"a\\\n  \xc8\x9e\"\"\"\n"));
}

// A declared key whose value has the wrong type or lies outside its range is one warning naming
// the file, the line, the key, the value and what was expected, and reads as its default.
TEST(Config, BadValuesWarnAndFallBackToTheDeclaredDefault) {
    struct Case {
        std::string text;
        std::string warning;
    };
    // Each text holds one mistake, so each must give exactly one log line. Some expectations spell
    // out the whole message with its line and default, others just the part that differs.
    // Non-finite numbers are listed for both ranges because nan compares false with either bound
    // and needs its own refusal.
    const Case cases[] = {
        {"[xr]\nviewer = 5\n",
         "t.toml:2: xr.viewer = 5: expected one of \"cardboard-v2\", \"cardboard-v1\"; using "
         "\"cardboard-v2\""},
        {"[xr]\nviewer = \"cardboard-v9\"\n", "xr.viewer = \"cardboard-v9\": expected one of"},
        {"[xr]\nmouse_degrees_per_pixel = \"fast\"\n",
         "t.toml:2: xr.mouse_degrees_per_pixel = \"fast\": expected a number from 0.001 to 10; using 0.15"},
        {"[xr]\nmouse_degrees_per_pixel = nan\n", "xr.mouse_degrees_per_pixel = nan: expected a number"},
        {"[xr]\nmouse_degrees_per_pixel = 1e308\n", "xr.mouse_degrees_per_pixel = 1e+308: expected a number"},
        {"[xr]\nmouse_degrees_per_pixel = -inf\n", "xr.mouse_degrees_per_pixel = -inf: expected"},
        {"[ads.service]\nload_delay = \"soon\"\n",
         "ads.service.load_delay = \"soon\": expected a number from 0 to 600; using 1"},
        {"[ads.service]\nload_delay = inf\n",
         "ads.service.load_delay = inf: expected a number from 0 to 600"},
        {"[ads.service]\nload_delay = nan\n",
         "ads.service.load_delay = nan: expected a number from 0 to 600"},
        {"[ads.service]\nload_delay = -1\n", "ads.service.load_delay = -1: expected a number from 0 to 600"},
        {"[ads.service]\nbanner = 5\n",
         "ads.service.banner = 5: expected one of \"fill\", \"fail\", \"noFill\"; using \"fill\""},
        {"[links]\nstore = 5\n", "t.toml:2: links.store = 5: expected a string; using \"\""},
        {"ads = 5\n", "t.toml:1: ads = 5: expected a table of settings"},
        {"xr = \"x\"\n", "t.toml:1: xr = \"x\": expected a table of settings"},
        {"[xr]\nviewr = \"cardboard-v1\"\n", "t.toml:2: unknown key xr.viewr"},
        {"\n\n[\"x\\u0001y\"]\n", "t.toml:3: unknown key \"x\\x01y\""},
    };
    for (const Case& c : cases) {
        test::LogCapture log;
        Config config;
        ASSERT_FALSE(config.LoadString(c.text, "t.toml")) << c.text;
        // Asserted, not expected: the checks below index the first line, which must exist.
        ASSERT_EQ(log.lines().size(), 1u) << c.text;
        EXPECT_NE(log.lines()[0].find("] warning: t.toml:"), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.warning), std::string::npos) << log.lines()[0];
        // The same defaults are checked after every case, whichever key was bad, so a mistake in
        // one table must not disturb another. Even "ads = 5", which replaces a whole table, leaves
        // ads.service readable.
        EXPECT_EQ(config.Text("xr.viewer"), "cardboard-v2");
        EXPECT_EQ(config.Number("xr.mouse_degrees_per_pixel"), 0.15);
        EXPECT_EQ(config.Number("ads.service.load_delay"), 1.0);
        EXPECT_EQ(config.GetNumber("ads.service.load_delay", 1.0), 1.0) << "the old getters see no bad value";
        EXPECT_EQ(config.Text("ads.service.banner"), "fill");
        EXPECT_EQ(config.Text("links.store"), "");
    }
}

TEST(Config, AFloodOfBadKeysIsAFewWarnings) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text.append("k").append(std::to_string(i)).append(" = 1\n");
    test::LogCapture log;
    Config config;
    EXPECT_FALSE(config.LoadString(text, "t.toml"));
    // Twenty keys are named one by one and a single line sums up the rest: 20 + 1 = 21 warnings,
    // and 5000 - 20 = 4980 in the summary.
    EXPECT_EQ(log.Count("warning:"), 21);
    EXPECT_TRUE(log.Contains("t.toml: 4980 more keys like these are ignored"));
}

TEST(Config, OnlyRegularFilesOfBoundedSizeAreRead) {
    test::TempDir dir;
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0644), 0);
    // 1 << 20 is 1048576, the limit named in the message, so this file is one byte too large.
    std::ofstream(dir.File("huge.toml")) << std::string((1 << 20) + 1, '#');
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {dir.File("fifo"), "is a FIFO, not a regular file"},  // would block the start if opened
        {dir.path(), "is a directory, not a regular file"},
        {"/dev/zero", "is a device, not a regular file"},
        {dir.File("huge.toml"), "is larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        Config config;
        auto err = config.LoadFile(c.path);
        ASSERT_TRUE(err) << c.path;
        // No line number here: the file was refused before any of its text was parsed.
        EXPECT_EQ(err->Message(), c.path + ": cannot read: " + c.reason);
    }
    Config missing;
    EXPECT_FALSE(missing.LoadFile(dir.File("absent.toml"))) << "no file means defaults";
    // The second argument makes the file required, which turns the same absence into an error.
    EXPECT_TRUE(missing.LoadFile(dir.File("absent.toml"), true)) << "unless the file was asked for";
    // The caller's fallback wins here, not the declared default, which for links.store is the
    // empty string.
    EXPECT_EQ(missing.GetString("links.store", "default"), "default");
}

TEST(Config, ShippedFileParsesWithEveryKeyDeclared) {
    test::LogCapture log;
    Config c;
    auto err = c.LoadFile(Config::DefaultPath());
    // The streamed message is evaluated only when the check fails, so err is read only when it
    // holds an error.
    EXPECT_FALSE(err) << err->Message();
    EXPECT_TRUE(c.Has("xr.viewer"));
    EXPECT_EQ(log.Count("warning"), 0) << (log.lines().empty() ? "" : log.lines()[0]);
}

}  // namespace
