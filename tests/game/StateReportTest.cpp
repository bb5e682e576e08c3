/*
 * Checks that the JSON state report copes with malformed text and that a failed write does no harm
 * to the report already on disk.
 */
#include "game/StateReport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/ui/Text.h"
#include "support/FileSizeLimit.h"
#include "support/Harness.h"

using namespace sg;

namespace {

using sg::test::ReadFile;

TEST(StateReport, InvalidUtf8InATextIsReplacedNotThrown) {
    test::Harness h;
    // A 0xff byte never occurs in UTF-8, and 0xc3 needs a continuation byte that the space is not.
    // Each becomes U+FFFD (ef bf bd), and the space survives.
    h.world().CreateObject("label\xff").AddComponent<Text>().SetText("caf\xc3 ok");
    h.Step();
    std::string json;
    ASSERT_NO_THROW(json = StateReport::Json(1, 0.02, false));
    auto j = nlohmann::json::parse(json);
    EXPECT_EQ(j["texts"]["label\xef\xbf\xbd"], "caf\xef\xbf\xbd ok");
}

TEST(StateReport, AFullDiskIsOneWarningAndLeavesTheOldFile) {
    test::Harness h;
    const std::string path = h.settingsDir() + "/state.json";
    ASSERT_TRUE(StateReport::Write(path, 1, 0.02, false));
    const std::string before = ReadFile(path);
    test::LogCapture log;
    {
        // The limit ends with this block, before the log and the files are examined.
        test::FileSizeLimit fullDisk(16);
        EXPECT_FALSE(StateReport::Write(path, 2, 0.04, true));
    }
    EXPECT_EQ(log.Count("warning: cannot write the state file " + path + ": File too large"), 1);
    EXPECT_EQ(log.Count("warning:"), 1);
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_TRUE(test::TemporariesOf(path).empty());
}

}  // namespace
