// A run that starts past the start-up scene gets what that scene leaves for the whole run.

#include <gtest/gtest.h>

#include <string>

#include "support/GameBinary.h"

namespace sg::test {
namespace {

TEST(RunObjects, AStartAtTheMenuHasItsMusic) {
    TempDir home;
    const BinaryRun r = RunBinary(home, "--headless --dt 0.02 --frames 20 --scene MainMenu", "log.txt");
    ASSERT_EQ(r.exitCode, 0) << r.log;
    // Without the run's audio manager the menu's first call would make an empty, silent one.
    EXPECT_NE(r.log.find("] audio: music start MenuMusic"), std::string::npos) << r.log;
}

}  // namespace
}  // namespace sg::test
