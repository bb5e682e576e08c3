// The whole game as a player gets it: the real binary and one input script along every scene
// (tests/e2e/whole-game.script), on the third start of the game. Headless, it is checked from
// the run log, --state-out and the settings file, at the end and at points along the way; in a
// window, with OpenAL Soft writing its mix to a WAV file, the same script must give the same
// game, with a picture of every scene.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <stb/stb_image.h>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "support/GameBinary.h"
#include "support/TestUtil.h"

namespace sg::test {
namespace {

const std::string kPathScript = SG_E2E_DIR "/whole-game.script";
const std::string kShotsScript = SG_E2E_DIR "/whole-game-shots.script";
constexpr const char* kRunArgs = "--dt 0.02 --seed 1";

struct PathRun {
    int exitCode = -1;
    std::string log;
    nlohmann::json state;
    std::string settings;  // the settings file after the run
};

// A home whose settings say the game has been started twice before.
void PrimeThirdStart(const TempDir& home) {
    const std::string dir = home.File("space-gaze");
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    std::ofstream(dir + "/settings.txt") << "GameStartCounter=2\n";
}

PathRun ReadRun(const TempDir& home, const BinaryRun& run, const std::string& stateFile) {
    PathRun r;
    r.exitCode = run.exitCode;
    r.log = run.log;
    r.state = nlohmann::json::parse(ReadFile(stateFile), nullptr, false);
    r.settings = ReadFile(home.File("space-gaze/settings.txt"));
    return r;
}

// The path headless, from a fresh third start; `frames` < 0 runs it to its end.
PathRun RunHeadless(const std::string& tag, long frames = -1) {
    TempDir home;
    PrimeThirdStart(home);
    std::string args = std::string("--headless ") + kRunArgs + " --input-script '" + kPathScript +
                       "' --state-out '" + home.File("state.json") + "'";
    args += " --frames " + std::to_string(frames < 0 ? 6000 : frames);
    return ReadRun(home, RunBinary(home, args, tag + ".log", 120), home.File("state.json"));
}

// What a player notices, in order: scenes, game states, narrations, the app's end. Ads come and
// go on their own timers and are left out.
std::vector<std::string> Story(const std::string& log) {
    std::vector<std::string> out;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find("] ");
        if (at == std::string::npos) continue;
        const std::string what = line.substr(at + 2);
        for (const char* kind : {"scene: ", "state: ", "audio: narration", "app: "})
            if (what.rfind(kind, 0) == 0) out.push_back(what);
    }
    return out;
}

long FrameOf(const std::string& log, const std::string& what) {
    const size_t at = log.find("] " + what);
    if (at == std::string::npos) return -1;
    return std::stol(log.substr(log.rfind("[frame ", at) + 7));
}

bool Has(const nlohmann::json& list, const std::string& name) {
    for (const auto& v : list)
        if (v == name) return true;
    return false;
}

// The story of the path, as Story() reads it from the run log.
const std::vector<std::string>& ExpectedStory() {
    static const std::vector<std::string> story = {
        "scene: Splash",         "scene: LoadingScene",   "scene: MainMenu",
        "scene: LoadingScene",   "scene: VRWarning",      "scene: LoadingSceneVR",  // combat
        "scene: Playgame",       "state: play",           "state: gameOver",
        "state: start",          "scene: LoadingSceneVR", "scene: Playgame",  // restart
        "state: play",           "state: start",          "scene: LoadingScene",
        "scene: VRWarning",      "scene: LoadingSceneVR", "scene: Playgame",  // tour
        "state: play",           "audio: narration Saturn start",
        "state: start",          "scene: LoadingScene",   "scene: VRWarning",
        "scene: LoadingScene",   "scene: MainMenu",       "app: quit",
    };
    return story;
}

TEST(WholeGame, EverySceneInOrderAndTheThirdStartEndsAtTheRatePrompt) {
    const PathRun r = RunHeadless("whole");
    ASSERT_EQ(r.exitCode, 0) << r.log;
    ASSERT_FALSE(r.state.is_discarded()) << r.log;
    // Every click and look of the script found its target.
    EXPECT_EQ(r.log.find("warning:"), std::string::npos) << r.log;
    EXPECT_EQ(r.log.find("error:"), std::string::npos) << r.log;
    EXPECT_EQ(Story(r.log), ExpectedStory()) << r.log;

    // The settings chosen in the menu held for the whole run; the rate prompt was up when No
    // left the game, and its answer is kept.
    EXPECT_EQ(r.state["scene"], "MainMenu");
    EXPECT_EQ(r.state["gameMode"], "vr");
    EXPECT_EQ(r.state["gameController"], "gamepad");
    EXPECT_EQ(r.state["gameDifficulty"], "hard");
    EXPECT_EQ(r.state["sceneType"], "solarSysytem");
    EXPECT_TRUE(Has(r.state["panels"], "messageRate")) << r.state["panels"];
    EXPECT_EQ(r.state["quit"], true);
    EXPECT_EQ(r.state["showRateMessage"], false);
    EXPECT_EQ(r.state["gameStartCounter"], 3);
    EXPECT_NE(r.settings.find("GameStartCounter=3\n"), std::string::npos) << r.settings;
    EXPECT_NE(r.settings.find("RateMessageEnable=1\n"), std::string::npos) << r.settings;
}

TEST(WholeGame, WhatThePlayerSeesAtPointsAlongThePath) {
    const PathRun whole = RunHeadless("whole");
    const long over = FrameOf(whole.log, "state: gameOver");
    ASSERT_GT(over, 0) << whole.log;
    struct Point {
        const char* what;
        long frame;
        void (*check)(const nlohmann::json& state);
    };
    const Point points[] = {
        {"the settings panel before it closes", 395,
         [](const nlohmann::json& s) {
             EXPECT_TRUE(Has(s["panels"], "pnlSettings")) << s["panels"];
             EXPECT_EQ(s["texts"]["txtVrModeState"], "on");
             EXPECT_EQ(s["texts"]["txtControllerState"], "gamepad");
             EXPECT_EQ(s["texts"]["txtDifficultyState"], "hard");
         }},
        {"the mode chooser, its interstitial closed", 510,
         [](const nlohmann::json& s) {
             EXPECT_EQ(s["scene"], "VRWarning");
             EXPECT_TRUE(Has(s["panels"], "pnlVrMode")) << s["panels"];
             EXPECT_TRUE(Has(s["buttons"], "PlaySpaceCombat")) << s["buttons"];
             EXPECT_FALSE(Has(s["buttons"], "AdClose")) << s["buttons"];
         }},
        {"the game-over panel after kills", over + 50,
         [](const nlohmann::json& s) {
             EXPECT_EQ(s["gameState"], "gameOver");
             EXPECT_EQ(s["sceneType"], "spaceCombat");
             EXPECT_GE(s["score"].get<int>(), 10);
             EXPECT_EQ(s["health"], 0);
             EXPECT_TRUE(Has(s["panels"], "pnlGameOver")) << s["panels"];
             EXPECT_TRUE(Has(s["buttons"], "RestartGame")) << s["buttons"];
         }},
        {"the tour, following Saturn, its narration on", 2650,
         [](const nlohmann::json& s) {
             EXPECT_EQ(s["sceneType"], "solarSysytem");
             EXPECT_EQ(s["followedBody"], "Saturn");
             EXPECT_EQ(s["texts"]["txtSubtitle"].get<std::string>().rfind("Saturn", 0), 0u) << s["texts"];
         }},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(p.what);
        const PathRun r = RunHeadless("point", p.frame);
        ASSERT_EQ(r.exitCode, 0) << r.log;
        ASSERT_FALSE(r.state.is_discarded()) << r.log;
        p.check(r.state);
    }
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // Mean absolute difference of two same-sized regions, per channel, 0…255.
    double Difference(int ax, int bx, int y0, int w, int h) const {
        double sum = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    sum += std::abs(int(rgb[(size_t(y) * width + ax + x) * 3 + c]) -
                                    int(rgb[(size_t(y) * width + bx + x) * 3 + c]));
        return sum / (double(w) * h * 3);
    }
    double Spread() const {  // standard deviation of the grey levels: 0 for a blank picture
        double sum = 0, sq = 0;
        const size_t n = rgb.size() / 3;
        for (size_t i = 0; i < n; ++i) {
            const double g = (rgb[i * 3] + rgb[i * 3 + 1] + rgb[i * 3 + 2]) / 3.0;
            sum += g;
            sq += g * g;
        }
        return std::sqrt(sq / double(n) - (sum / double(n)) * (sum / double(n)));
    }
};

Picture Load(const std::string& path) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return {};
    p.rgb.assign(data, data + size_t(p.width) * p.height * 3);
    stbi_image_free(data);
    return p;
}

// The shots of whole-game-shots.script that are drawn in stereo for the phone viewer.
bool Stereo(const std::string& name) {
    for (const char* s : {"loading-vr", "kill", "combat", "game-over", "tour"})
        if (name.rfind(s, 0) == 0) return true;
    return false;
}

TEST(WholeGame, RenderedWithSoundItIsTheSameGameWithAPictureOfEveryScene) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run -a";
    TempDir home;
    PrimeThirdStart(home);
    // The path with its screenshot moments, the pictures written into the home.
    std::ostringstream script;
    script << ReadFile(kPathScript);
    std::vector<std::string> shots;
    std::istringstream in(ReadFile(kShotsScript));
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find(" screenshot ");
        if (line.empty() || line[0] == '#' || at == std::string::npos) continue;
        shots.push_back(line.substr(at + 12));
        script << line.substr(0, at) << " screenshot " << home.File(shots.back()) << "\n";
    }
    ASSERT_GE(shots.size(), 10u);
    std::ofstream(home.File("shots.script")) << script.str();
    const std::string wav = home.File("mix.wav"), conf = home.File("alsoft.conf");
    std::ofstream(conf) << "[general]\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n"
                        << "[wave]\nfile = " << wav << "\n";

    const std::string cmd = "ALSOFT_DRIVERS=wave ALSOFT_CONF='" + conf + "' XDG_CONFIG_HOME='" + home.path() +
                            "' timeout -s KILL 800 '" SPACEGAZE_BIN "' " + kRunArgs + " --frames 6000" +
                            " --input-script '" + home.File("shots.script") + "' >/dev/null 2>'" +
                            home.File("window.log") + "'";
    const int status = std::system(cmd.c_str());
    const std::string log = ReadFile(home.File("window.log"));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;

    // The real renderer and sound device change nothing of the game.
    EXPECT_EQ(Story(log), ExpectedStory()) << log;

    for (const std::string& name : shots) {
        SCOPED_TRACE(name);
        const Picture p = Load(home.File(name));
        ASSERT_GT(p.width, 0) << "not written";
        EXPECT_GT(p.Spread(), 4.0) << "a blank picture";
        if (Stereo(name)) {
            // Both eyes see the same scene from a few centimetres apart: their halves nearly match
            // (below the top sixth, where the ads' banner may lie across both).
            const int half = p.width / 2, top = p.height / 6;
            EXPECT_LT(p.Difference(0, half, top, half, p.height - top), 12.0);
        }
    }

    // The mix is sound, not silence: the menus' music at least.
    const AudioClip mix = AudioClip::Load(wav);
    ASSERT_GT(mix.frames(), 44100u * 10) << "the wave output wrote little or nothing";
    double sq = 0;
    const size_t n = mix.frames() * size_t(mix.channels());
    for (size_t i = 0; i < n; ++i) sq += double(mix.samples()[i]) * mix.samples()[i];
    EXPECT_GT(std::sqrt(sq / double(n)) / 32768.0, 0.01);
}

}  // namespace
}  // namespace sg::test
