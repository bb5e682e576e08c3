// A run that starts past the start-up scene gets what that scene leaves for the whole run.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TestUtil.h"

namespace sg::test {
namespace {

TEST(RunObjects, AStartAtTheMenuHasItsMusic) {
    TempDir home;
    const std::string cmd = "XDG_CONFIG_HOME='" + home.path() +
                            "' '" SPACEGAZE_BIN
                            "' --headless --dt 0.02 --frames 20 --scene MainMenu >/dev/null 2>'" +
                            home.File("log.txt") + "'";
    const int status = std::system(cmd.c_str());
    std::ifstream in(home.File("log.txt"));
    std::stringstream log;
    log << in.rdbuf();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log.str();
    // Without the run's audio manager the menu's first call would make an empty, silent one.
    EXPECT_NE(log.str().find("] audio: music start MenuMusic"), std::string::npos) << log.str();
}

}  // namespace
}  // namespace sg::test
