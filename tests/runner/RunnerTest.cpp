#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <stb/stb_image.h>
#include <nlohmann/json.hpp>

#include "support/TestUtil.h"

namespace {

struct RunResult {
    int exitCode = -1;
    std::string log;  // stderr
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the game binary with its settings in `home`; stderr is captured.
RunResult RunGame(const sg::test::TempDir& home, const std::string& args) {
    std::string err = home.File("stderr.txt");
    std::string cmd =
        "XDG_CONFIG_HOME='" + home.path() + "' '" SPACEGAZE_BIN "' " + args + " >/dev/null 2>'" + err + "'";
    int status = std::system(cmd.c_str());
    RunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.log = Slurp(err);
    return r;
}

TEST(Runner, BadInputExitsWithCodeTwoAndAClearMessage) {
    sg::test::TempDir home;
    std::ofstream(home.File("bad.script")) << "# fine\nat 0.5 key down Space\nat x key down Space\n";
    std::ofstream(home.File("bad.toml")) << "[ads]\nbanner = \n";
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"--bogus", "unknown argument: --bogus"},
        {"--frames", "--frames needs"},
        {"--dt -1", "--dt needs"},
        {"--mode sideways", "--mode needs vr or normal"},
        {"--headless --scene Nowhere", "Splash"},  // the valid names are listed
        {"--headless --input-script '" + home.File("bad.script") + "'", home.File("bad.script") + ":3: "},
        {"--headless --input-script '" + home.File("missing.script") + "'", "missing.script"},
        {"--headless --config '" + home.File("bad.toml") + "'", home.File("bad.toml") + ":2: "},
    };
    for (const Case& c : cases) {
        RunResult r = RunGame(home, c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.log.find(c.message), std::string::npos) << c.args << "\n" << r.log;
        EXPECT_EQ(r.log.find("scene: "), std::string::npos) << "stops before the first frame: " << c.args;
    }
    EXPECT_EQ(RunGame(home, "--help").exitCode, 0);
}

TEST(Runner, NoDisplayWithoutHeadlessSaysHowToRun) {
    sg::test::TempDir home;
    std::string err = home.File("stderr.txt");
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME='" + home.path() + "' '" +
                      SPACEGAZE_BIN "' --frames 1 >/dev/null 2>'" + err + "'";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::string log = Slurp(err);
    EXPECT_NE(log.find("--headless"), std::string::npos) << log;
    EXPECT_NE(log.find("xvfb-run"), std::string::npos) << log;
}

TEST(Runner, StartUpReachesTheMenuAndCountsEachStart) {
    sg::test::TempDir home;
    const std::string args =
        "--headless --frames 300 --dt 0.02 --state-out '" + home.File("state.json") + "'";
    RunResult first = RunGame(home, args);
    ASSERT_EQ(first.exitCode, 0) << first.log;
    size_t splash = first.log.find("] scene: Splash");
    size_t loading = first.log.find("] scene: LoadingScene");
    size_t menu = first.log.find("] scene: MainMenu");
    ASSERT_NE(splash, std::string::npos);
    ASSERT_NE(loading, std::string::npos);
    ASSERT_NE(menu, std::string::npos);
    EXPECT_LT(splash, loading);
    EXPECT_LT(loading, menu);
    EXPECT_NE(first.log.find("t=4.0"), std::string::npos) << "the logo sequence takes about 4 s\n"
                                                          << first.log;

    RunResult second = RunGame(home, args);
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_EQ(first.log, second.log) << "same arguments, same run log";
    auto state = nlohmann::json::parse(Slurp(home.File("state.json")));
    EXPECT_EQ(state["gameStartCounter"], 2);
    EXPECT_EQ(state["scene"], "MainMenu");
    EXPECT_EQ(state["frames"], 300);
    EXPECT_EQ(state["quit"], false);
}

TEST(Runner, RenderSplashScreenshotShowsTheLogoOnBlack) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run -a)";
    sg::test::TempDir home;
    const std::string png = home.File("splash.png");
    // At 2 s of fixed steps the logo has faded in and is holding.
    RunResult r = RunGame(home, "--frames 100 --dt 0.02 --screenshot '" + png + "'");
    ASSERT_EQ(r.exitCode, 0) << r.log;
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr) << "a readable PNG";
    auto luma = [&](int x, int y) {
        const unsigned char* p = pixels + (size_t(y) * size_t(w) + size_t(x)) * 3;
        return (p[0] + p[1] + p[2]) / 3;
    };
    int bright = 0, cornerMax = 0;
    for (int y = h / 3; y < 2 * h / 3; ++y)
        for (int x = w / 4; x < 3 * w / 4; ++x) bright += luma(x, y) > 200;
    for (int y = 0; y < h / 8; ++y)
        for (int x = 0; x < w / 8; ++x) cornerMax = std::max(cornerMax, luma(x, y));
    stbi_image_free(pixels);
    EXPECT_GT(bright, w * h / 100) << "the product name in large white type";
    EXPECT_LT(cornerMax, 16) << "on black";
}

TEST(Runner, ScriptedQuitEndsTheRunNormally) {
    sg::test::TempDir home;
    std::ofstream(home.File("quit.script")) << "frame 10 quit\n";
    RunResult r = RunGame(home, "--headless --dt 0.02 --input-script '" + home.File("quit.script") +
                                    "' --state-out '" + home.File("state.json") + "'");
    EXPECT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("app: quit"), std::string::npos);
    auto state = nlohmann::json::parse(Slurp(home.File("state.json")));
    EXPECT_EQ(state["quit"], true);
    EXPECT_LE(state["frames"].get<int>(), 11);
}

}  // namespace
