// The combat driven the way an outside script drives the game: the real binary, headless, a
// scripted player who rests the gaze on fighters, then lets go until the craft is lost, and
// presses the game-over panel's restart.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameBinary.h"

namespace sg::test {
namespace {

struct GameRun {
    int exitCode = -1;
    std::string log;
    nlohmann::json state;
};

// The run's files are named after `tag`; the script's name shows in the log, so runs that are
// to match share one script file.
GameRun RunGame(TempDir& home, const std::string& script, int frames, const std::string& tag,
                const std::string& scriptName) {
    std::ofstream(home.File(scriptName)) << script;
    const BinaryRun run = RunBinary(home,
                                    "--headless --dt 0.02 --seed 7 --mode vr --scene VRWarning --frames " +
                                        std::to_string(frames) + " --input-script '" + home.File(scriptName) +
                                        "' --state-out '" + home.File(tag + ".json") + "'",
                                    tag + ".log");
    GameRun r;
    r.exitCode = run.exitCode;
    r.log = run.log;
    const std::string state = ReadFile(home.File(tag + ".json"));
    if (!state.empty()) r.state = nlohmann::json::parse(state);
    return r;
}

// Into the combat, then, once the fighters are in play, a look at the nearest one every half
// second for 40 s; after that the head stays where it was and the fighters have their way.
std::string GazePlayer() {
    std::ostringstream s;
    s << "at 0.5 click PlaySpaceCombat\n";
    for (int i = 0; i < 80; ++i) s << "at " << 6.0 + 0.5 * i << " look tag:Enemy\n";
    return s.str();
}

size_t Find(const std::string& log, const std::string& what, size_t from = 0) { return log.find(what, from); }

TEST(PlaygameScript, GazeScoresThenTheCraftFallsAndRestartGoesThroughTheVrLoadingScreen) {
    TempDir home;
    const GameRun r = RunGame(home, GazePlayer(), 12000, "battle", "gaze.script");
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const size_t play = Find(r.log, "] state: play");
    const size_t over = Find(r.log, "] state: gameOver", play);
    ASSERT_NE(play, std::string::npos) << r.log;
    ASSERT_NE(over, std::string::npos) << r.log;
    EXPECT_EQ(r.state["gameState"], "gameOver");
    EXPECT_EQ(r.state["sceneType"], "spaceCombat");
    EXPECT_GE(r.state["score"].get<int>(), 10);
    EXPECT_EQ(r.state["health"].get<int>(), 0);
    EXPECT_EQ(r.state["texts"]["txtScore"], std::to_string(r.state["score"].get<int>()));
    EXPECT_EQ(r.state["texts"]["txtHealth"], "0");
    const auto& panels = r.state["panels"];
    EXPECT_NE(std::find(panels.begin(), panels.end(), "pnlGameOver"), panels.end()) << panels;

    // The first game on this store sets the best score of its difficulty, and says so.
    const int score = r.state["score"].get<int>();
    EXPECT_EQ(r.state["bestScore"].get<int>(), score);
    EXPECT_EQ(r.state["texts"]["txtResultScore"], "SCORE " + std::to_string(score));
    EXPECT_EQ(r.state["texts"]["txtBest"], "BEST " + std::to_string(score));
    EXPECT_EQ(r.state["texts"]["txtNewBest"], "NEW BEST");

    // The same seed and script give the same run, line for line; the game, played again after
    // the app restarts, shows the best it equalled without calling it new.
    const GameRun again = RunGame(home, GazePlayer(), 12000, "again", "gaze.script");
    EXPECT_EQ(again.log, r.log);
    EXPECT_EQ(again.state["bestScore"].get<int>(), score);
    EXPECT_EQ(again.state["texts"]["txtBest"], "BEST " + std::to_string(score));
    EXPECT_FALSE(again.state["texts"].contains("txtNewBest")) << again.state["texts"];

    // Restart once the panel is up, by a click and by resting the gaze on the button: the VR
    // loading screen, then the play scene anew.
    const int overFrame = std::stoi(r.log.substr(r.log.rfind("[frame ", over) + 7));
    for (const char* press : {"click RestartGame", "look RestartGame"}) {
        SCOPED_TRACE(press);
        std::ostringstream restart;
        restart << GazePlayer() << "frame " << overFrame + 50 << " " << press << "\n";
        const GameRun back = RunGame(home, restart.str(), overFrame + 400, "restart", "restart.script");
        const size_t backOver = Find(back.log, "] state: gameOver");
        ASSERT_NE(backOver, std::string::npos) << back.log;
        const size_t loading = Find(back.log, "] scene: LoadingSceneVR", backOver);
        ASSERT_NE(loading, std::string::npos) << back.log;
        EXPECT_NE(Find(back.log, "] scene: Playgame", loading), std::string::npos) << back.log;
        EXPECT_NE(Find(back.log, "] state: play", loading), std::string::npos) << back.log;
        EXPECT_EQ(back.state["gameState"], "play");
        EXPECT_EQ(back.state["score"].get<int>(), 0);
        EXPECT_EQ(back.state["health"].get<int>(), 100);
        EXPECT_EQ(back.state["bestScore"].get<int>(), score);
    }
}

TEST(PlaygameScript, ACorruptBestScoreIsNoBest) {
    for (const char* stored : {"BestScoreEasy=lots\n", "BestScoreEasy=-70\n"}) {
        SCOPED_TRACE(stored);
        TempDir home;
        std::filesystem::create_directories(home.File("space-gaze"));
        std::ofstream(home.File("space-gaze/settings.txt")) << stored;
        const GameRun r = RunGame(home, "at 0.5 click PlaySpaceCombat\n", 100, "corrupt", "corrupt.script");
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(r.state["gameDifficulty"], "easy");
        EXPECT_EQ(r.state["bestScore"].get<int>(), 0);
    }
}

}  // namespace
}  // namespace sg::test
