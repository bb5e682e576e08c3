// The mode chooser driven the way an outside script drives the game: the real binary, an
// input script clicking through the menus, and the state file at the end.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameBinary.h"

namespace sg::test {
namespace {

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
        const BinaryRun r = RunBinary(home,
                                      std::string("--headless --frames 500 --dt 0.02 --seed 1 --mode ") +
                                          c.mode + " --input-script '" + home.File("play.script") +
                                          "' --state-out '" + home.File("state.json") + "'",
                                      "log.txt");
        const std::string& log = r.log;
        ASSERT_EQ(r.exitCode, 0) << log;
        EXPECT_NE(log.find("] scene: VRWarning"), std::string::npos) << log;
        const size_t chooser = log.find("] scene: VRWarning");
        EXPECT_NE(log.find(std::string("] scene: ") + c.loading, chooser), std::string::npos) << log;

        const auto state = nlohmann::json::parse(ReadFile(home.File("state.json")));
        EXPECT_EQ(state["scene"], c.scene);
        EXPECT_EQ(state["sceneType"], c.sceneType);
        EXPECT_EQ(state["gameMode"], c.mode);
    }
}

}  // namespace
}  // namespace sg::test
