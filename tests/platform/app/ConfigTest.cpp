#include <gtest/gtest.h>

#include <fstream>

#include "platform/app/Config.h"
#include "support/TestUtil.h"

using namespace sg;

namespace {

TEST(Config, ReadsValuesByDottedPathWithFallbacks) {
    Config c;
    ASSERT_FALSE(c.LoadString(
        "[links]\nstore = \"https://example.org/app\"\n[xr]\nscale = 2\nratio = 0.5\non = true\n"));
    EXPECT_EQ(c.GetString("links.store"), "https://example.org/app");
    EXPECT_EQ(c.GetString("links.missing", "none"), "none");
    EXPECT_EQ(c.GetNumber("xr.scale"), 2.0) << "integers read as numbers too";
    EXPECT_EQ(c.GetNumber("xr.ratio"), 0.5);
    EXPECT_EQ(c.GetInt("xr.scale"), 2);
    EXPECT_TRUE(c.GetBool("xr.on"));
    EXPECT_EQ(c.GetNumber("links.store", 7.0), 7.0) << "a value of another type reads as the fallback";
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
    EXPECT_EQ(err->Message().rfind(path + ":3: ", 0), 0u);
}

TEST(Config, MissingFileMeansDefaults) {
    Config c;
    EXPECT_FALSE(c.LoadFile("/nonexistent/game.toml"));
    EXPECT_EQ(c.GetString("links.store", "default"), "default");
}

TEST(Config, ShippedFileParses) {
    Config c;
    auto err = c.LoadFile(Config::DefaultPath());
    EXPECT_FALSE(err) << err->Message();
    EXPECT_TRUE(c.Has("xr.viewer"));
}

}  // namespace
