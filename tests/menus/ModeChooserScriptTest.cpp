// The mode chooser driven the way an outside script drives the game: the real binary, an
// input script clicking through the menus, and the state file at the end.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TestUtil.h"

namespace sg::test {
namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(ModeChooserScript, NewGameThenEachChoiceEndsWhereTheSceneFlowSays) {
    struct Case {
        const char* mode;
        const char* choice;
        const char* loading;  // the loading screen on the way
        const char* scene;
        const char* sceneType;
    };
    const Case cases[] = {
        {"vr", "PlaySolarSystem", "LoadingSceneVR", "Playgame", "solarSysytem"},
        {"vr", "PlaySpaceCombat", "LoadingSceneVR", "Playgame", "spaceCombat"},
        {"normal", "PlaySolarSystem", "LoadingScene", "Playgame", "solarSysytem"},
        {"normal", "PlaySpaceCombat", "LoadingScene", "Playgame", "spaceCombat"},
        {"vr", "MainMenu", "LoadingScene", "MainMenu", "solarSysytem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.choice);
        TempDir home;
        // The menu is up at about 4.2 s; an ad may cover the chooser on arrival, so close it first.
        std::ofstream(home.File("play.script")) << "at 5.0 click NewGameOnClick\n"
                                                << "at 6.5 click AdClose\n"
                                                << "at 7.0 click " << c.choice << "\n";
        const std::string cmd = "XDG_CONFIG_HOME='" + home.path() +
                                "' '" SPACEGAZE_BIN "' --headless --frames 500 --dt 0.02 --seed 1 --mode " +
                                c.mode + " --input-script '" + home.File("play.script") + "' --state-out '" +
                                home.File("state.json") + "' >/dev/null 2>'" + home.File("log.txt") + "'";
        const int status = std::system(cmd.c_str());
        const std::string log = Slurp(home.File("log.txt"));
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
        EXPECT_NE(log.find("] scene: VRWarning"), std::string::npos) << log;
        const size_t chooser = log.find("] scene: VRWarning");
        EXPECT_NE(log.find(std::string("] scene: ") + c.loading, chooser), std::string::npos) << log;

        const auto state = nlohmann::json::parse(Slurp(home.File("state.json")));
        EXPECT_EQ(state["scene"], c.scene);
        EXPECT_EQ(state["sceneType"], c.sceneType);
        EXPECT_EQ(state["gameMode"], c.mode);
    }
}

}  // namespace
}  // namespace sg::test
