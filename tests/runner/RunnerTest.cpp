#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <stb/stb_image.h>
#include <nlohmann/json.hpp>

#include "support/GameBinary.h"
#include "support/TestUtil.h"

namespace {

using RunResult = sg::test::BinaryRun;

// The time-out only ends a run that hangs, which is itself the fault to see.
RunResult RunGame(const sg::test::TempDir& home, const std::string& args) {
    return sg::test::RunBinary(home, args, "stderr.txt", 120);
}

// Starts the game in a child process with its settings under `home` and its stderr in `err`
// (/dev/null when empty); `inChild` runs in the child first. Returns the child's pid.
pid_t SpawnGame(const sg::test::TempDir& home, const std::string& err, std::vector<const char*> args,
                void (*inChild)() = nullptr) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    if (inChild) inChild();
    setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
    freopen(err.empty() ? "/dev/null" : err.c_str(), "w", stderr);
    freopen("/dev/null", "w", stdout);
    args.insert(args.begin(), SPACEGAZE_BIN);
    args.push_back(nullptr);
    execv(SPACEGAZE_BIN, const_cast<char* const*>(args.data()));
    _exit(127);
}

TEST(Runner, BadInputExitsWithCodeTwoAndAClearMessage) {
    sg::test::TempDir home;
    std::ofstream(home.File("bad.script")) << "# fine\nat 0.5 key down Space\nat x key down Space\n";
    std::ofstream(home.File("bad.toml")) << "[ads]\nbanner = \n";
    std::string deep = "[a";
    for (int i = 0; i < 50000; ++i) deep += ".a";
    std::ofstream(home.File("deep.toml")) << deep << "]\nb = 1\n";
    ASSERT_EQ(mkfifo(home.File("fifo").c_str(), 0644), 0);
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
        {"--headless --config '" + home.File("deep.toml") + "'",
         home.File("deep.toml") + ":1: nested too deep"},
        // Files the game reads are regular files: nothing else may block or exhaust the start.
        {"--headless --config '" + home.File("fifo") + "'", home.File("fifo") + ": cannot read: is a FIFO"},
        {"--headless --config '" + home.File("absent.toml") + "'",
         home.File("absent.toml") + ": cannot read: No such file"},
        {"--headless --input-script '" + home.File("fifo") + "'",
         home.File("fifo") + ": cannot open (is a FIFO"},
        {"--headless --input-script '" + home.path() + "'", home.path() + ": cannot open (is a directory"},
        {"--headless --input-script /dev/zero", "/dev/zero: cannot open (is a device"},
        {"--headless --state-out '" + home.File("fifo") + "'",
         "--state-out " + home.File("fifo") + ": is a FIFO"},
        {"--headless --state-out '" + home.File("no/such/dir.json") + "'", "no directory"},
        // The picture's folder is checked at the start too, not found missing at the end of a run.
        {"--headless --screenshot '" + home.File("no/such/shot.png") + "'",
         "--screenshot " + home.File("no/such/shot.png") + ": no directory"},
        {"--screenshot /dev/full", "--screenshot /dev/full: is a device"},
        // strtoull would take " -1" as 2^64 - 1; counts and seeds are their digits only.
        {"--headless --seed ' -1'", "--seed needs a non-negative whole number"},
        {"--headless --seed -1", "--seed needs a non-negative whole number"},
        {"--headless --seed +3", "--seed needs a non-negative whole number"},
        {"--headless --frames ' 5'", "--frames needs"},
        {"--headless --frames +5", "--frames needs"},
        {"--headless --dt ' 0.5'", "--dt needs"},
        {"--headless --dt +0.5", "--dt needs"},
    };
    for (const Case& c : cases) {
        RunResult r = RunGame(home, c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.log.find(c.message), std::string::npos) << c.args << "\n" << r.log;
        EXPECT_EQ(r.log.find("scene: "), std::string::npos) << "stops before the first frame: " << c.args;
    }
    EXPECT_EQ(RunGame(home, "--help").exitCode, 0);
}

// A player reads the flags in the README; they must be the binary's own, word for word.
TEST(Runner, HelpIsWhatTheReadmeSays) {
    std::string help;
    FILE* out = popen("'" SPACEGAZE_BIN "' --help", "r");
    ASSERT_NE(out, nullptr);
    char buf[512];
    for (size_t n; (n = fread(buf, 1, sizeof buf, out)) > 0;) help.append(buf, n);
    ASSERT_EQ(pclose(out), 0);
    ASSERT_EQ(help.rfind("usage: spacegaze", 0), 0u) << help;
    const std::string readme = sg::test::ReadFile(SG_README);
    EXPECT_NE(readme.find("```\n" + help + "```\n"), std::string::npos)
        << "README.md's --help block differs from the binary's:\n"
        << help;
}

TEST(Runner, NoDisplayWithoutHeadlessSaysHowToRun) {
    sg::test::TempDir home;
    std::string err = home.File("stderr.txt");
    // Both variables are removed because either one could lead to a display, even when the tests
    // themselves run under xvfb-run.
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME='" + home.path() + "' '" +
                      SPACEGAZE_BIN "' --frames 1 >/dev/null 2>'" + err + "'";
    // std::system returns a wait status, not an exit code, so it has to be unpacked. The shell
    // passes on the status of its last command, which makes the 2 the game's own.
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    std::string log = sg::test::ReadFile(err);
    EXPECT_NE(log.find("--headless"), std::string::npos) << log;
    EXPECT_NE(log.find("xvfb-run"), std::string::npos) << log;
}

TEST(Runner, StartUpReachesTheMenuAndCountsEachStart) {
    sg::test::TempDir home;
    // 300 frames of 0.02 s are 6 s of game time, enough to pass the 4 s logo sequence and reach
    // the menu.
    const std::string args =
        "--headless --frames 300 --dt 0.02 --state-out '" + home.File("state.json") + "'";
    RunResult first = RunGame(home, args);
    ASSERT_EQ(first.exitCode, 0) << first.log;
    size_t splash = first.log.find("] scene: Splash");
    size_t loading = first.log.find("] scene: LoadingScene");
    size_t menu = first.log.find("] scene: MainMenu");
    // The three must be found before their order is compared: npos is the largest size_t, so a
    // missing MainMenu would satisfy the last EXPECT_LT.
    ASSERT_NE(splash, std::string::npos);
    ASSERT_NE(loading, std::string::npos);
    ASSERT_NE(menu, std::string::npos);
    EXPECT_LT(splash, loading);
    EXPECT_LT(loading, menu);
    EXPECT_NE(first.log.find("t=4.0"), std::string::npos) << "the logo sequence takes about 4 s\n"
                                                          << first.log;

    // Same home, so this start finds the settings saved by the first and counts to 2. The log must
    // match all the same, and state.json now holds the second run's state.
    RunResult second = RunGame(home, args);
    ASSERT_EQ(second.exitCode, 0);
    EXPECT_EQ(first.log, second.log) << "same arguments, same run log";
    auto state = nlohmann::json::parse(sg::test::ReadFile(home.File("state.json")));
    EXPECT_EQ(state["gameStartCounter"], 2);
    EXPECT_EQ(state["scene"], "MainMenu");
    EXPECT_EQ(state["frames"], 300);
    EXPECT_EQ(state["quit"], false);
}

// --frame-stats adds a frameStats field and one log line at the end; without it the state file
// is as it always was.
TEST(Runner, FrameStatsAreReportedOnlyWhenAsked) {
    sg::test::TempDir home;
    const std::string base = "--headless --frames 60 --dt 0.02 --state-out '" + home.File("state.json") + "'";
    RunResult plain = RunGame(home, base);
    ASSERT_EQ(plain.exitCode, 0) << plain.log;
    auto without = nlohmann::json::parse(sg::test::ReadFile(home.File("state.json")));
    EXPECT_FALSE(without.contains("frameStats"));
    EXPECT_EQ(plain.log.find("] frames:"), std::string::npos);

    RunResult asked = RunGame(home, base + " --frame-stats");
    ASSERT_EQ(asked.exitCode, 0) << asked.log;
    auto with = nlohmann::json::parse(sg::test::ReadFile(home.File("state.json")));
    ASSERT_TRUE(with.contains("frameStats")) << with.dump(2);
    const auto f = with["frameStats"];
    with.erase("frameStats");
    without["gameStartCounter"] = with["gameStartCounter"];  // the second start counts on
    EXPECT_EQ(with, without);
    EXPECT_EQ(f["frames"], 59) << "the first frame, with the start-up in it, is left out";
    EXPECT_LE(f["p50Ms"].get<double>(), f["p90Ms"].get<double>());
    EXPECT_LE(f["p90Ms"].get<double>(), f["p99Ms"].get<double>());
    EXPECT_LE(f["p99Ms"].get<double>(), f["maxMs"].get<double>());
    EXPECT_GE(f["overBudget"].get<double>(), 0.0);
    EXPECT_LE(f["overBudget"].get<double>(), 1.0);
    EXPECT_NEAR(f["budgetMs"].get<double>(), 16.667, 0.001);
    // A fixed-step run draws at the profile's scale whatever its frames cost.
    EXPECT_EQ(f["dynamicResolution"], false);
    EXPECT_DOUBLE_EQ(f["eyeScale"].get<double>(), 1.3);
    EXPECT_NE(asked.log.find("] frames: 59 frames, "), std::string::npos) << asked.log;
}

TEST(Runner, RenderSplashScreenshotShowsTheLogoOnBlack) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run -a)";
    sg::test::TempDir home;
    const std::string png = home.File("splash.png");
    // At 2 s of fixed steps the logo has faded in and is holding.
    RunResult r = RunGame(home, "--frames 100 --dt 0.02 --screenshot '" + png + "'");
    ASSERT_EQ(r.exitCode, 0) << r.log;
    // With a window the sound device is opened too; the system's sound libraries print
    // nothing of their own, with or without a device.
    std::istringstream lines(r.log);
    // rfind with start position 0 can match only at the beginning, so this demands that every log
    // line opens with the frame prefix.
    for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("[frame ", 0), 0u) << line;
    int w = 0, h = 0, n = 0;
    // The final 3 asks for three channels whatever the file holds, which is what the stride of 3
    // in `luma` relies on; `n` receives the file's own channel count.
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr) << "a readable PNG";
    // Plain mean of red, green and blue, 0 to 255. Rows are stored one after another: in a picture
    // 100 wide, pixel (5, 2) starts at byte (2 * 100 + 5) * 3 = 615.
    auto luma = [&](int x, int y) {
        const unsigned char* p = pixels + (size_t(y) * size_t(w) + size_t(x)) * 3;
        return (p[0] + p[1] + p[2]) / 3;
    };
    // The bright count covers the middle third of the height and middle half of the width, a sixth
    // of the picture. The limit of 1% of all pixels thus means about 6% of that region.
    int bright = 0, cornerMax = 0;
    for (int y = h / 3; y < 2 * h / 3; ++y)
        for (int x = w / 4; x < 3 * w / 4; ++x) bright += luma(x, y) > 200;
    // A maximum, not a mean: a single lit pixel in the top left corner is enough to fail.
    for (int y = 0; y < h / 8; ++y)
        for (int x = 0; x < w / 8; ++x) cornerMax = std::max(cornerMax, luma(x, y));
    stbi_image_free(pixels);
    EXPECT_GT(bright, w * h / 100) << "the product name in large white type";
    EXPECT_LT(cornerMax, 16) << "on black";
}

// The GL context taken away mid-battle, as a device reset does, and let come back: the battle
// goes on meanwhile, and the picture after is the one a run without the loss draws.
TEST(Runner, RenderALostContextMidBattleComesBackToTheSamePicture) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run -a)";
    sg::test::TempDir home;
    const std::string battle =
        "at 0.5 click PlaySpaceCombat\nat 6 look tag:Enemy\nat 8 look tag:Enemy\nat 10 look tag:Enemy\n";
    std::ofstream(home.File("plain.script")) << battle;
    std::ofstream(home.File("lost.script")) << battle << "at 9 gl lose\nat 9.5 gl restore\n";
    struct Shot {
        RunResult run;
        std::string state;
        std::vector<unsigned char> rgb;
        int w = 0, h = 0;
    };
    auto play = [&](const std::string& name) {
        Shot s;
        s.run =
            RunGame(home, "--dt 0.02 --seed 7 --mode vr --scene VRWarning --frames 600 --input-script '" +
                              home.File(name + ".script") + "' --screenshot '" + home.File(name + ".png") +
                              "' --state-out '" + home.File(name + ".json") + "'");
        s.state = sg::test::ReadFile(home.File(name + ".json"));
        int n = 0;
        if (unsigned char* px = stbi_load(home.File(name + ".png").c_str(), &s.w, &s.h, &n, 3)) {
            s.rgb.assign(px, px + size_t(s.w) * size_t(s.h) * 3);
            stbi_image_free(px);
        }
        return s;
    };
    const Shot plain = play("plain"), lost = play("lost");
    ASSERT_EQ(plain.run.exitCode, 0) << plain.run.log;
    ASSERT_EQ(lost.run.exitCode, 0) << lost.run.log;
    const std::string& log = lost.run.log;
    EXPECT_NE(log.find("[frame 450 t=9.000] warning: the OpenGL context was lost"), std::string::npos) << log;
    EXPECT_NE(log.find("[frame 475 t=9.500] render: the OpenGL context is back"), std::string::npos) << log;
    EXPECT_EQ(log.find("OpenGL error"), std::string::npos) << log;
    EXPECT_EQ(lost.state, plain.state) << "the battle went on as if nothing happened";
    ASSERT_FALSE(plain.rgb.empty());
    ASSERT_EQ(lost.rgb.size(), plain.rgb.size());
    size_t lit = 0, differing = 0;
    for (size_t i = 0; i < plain.rgb.size(); ++i) {
        lit += plain.rgb[i] > 60;
        differing += plain.rgb[i] != lost.rgb[i];
    }
    EXPECT_GT(lit, plain.rgb.size() / 100) << "the battle is on the screen";
    EXPECT_EQ(differing, 0u) << "the same picture as without the loss";
}

// An output asked for and not written ends the run, once it has gone to its end, with exit code
// 3: never 0, as if all were well. A full disk is a file size limit of 0 bytes.
TEST(Runner, RenderAnOutputThatCannotBeWrittenExitsWithCodeThree) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run -a)";
    sg::test::TempDir home;
    std::ofstream(home.File("quit.script")) << "frame 2 quit\n";
    const std::string shot = home.File("shot.png"), state = home.File("state.json");
    struct Case {
        std::string args;
        bool fullDisk;
        std::string warning;
    } cases[] = {
        {"--frames 3 --dt 0.02 --screenshot '" + shot + "'", true,
         "warning: cannot write the screenshot " + shot + ": File too large"},
        {"--frames 10 --dt 0.02 --input-script '" + home.File("quit.script") + "' --screenshot '" + shot +
             "'",
         false, "warning: no screenshot is written to " + shot + ": the run ended before its last frame"},
        {"--headless --frames 3 --screenshot '" + shot + "'", false,
         "warning: a headless run draws nothing; no screenshot is written to " + shot},
        {"--headless --frames 3 --dt 0.02 --state-out '" + state + "'", true,
         "warning: cannot write the state file " + state + ": File too large"},
    };
    for (const Case& c : cases) {
        const std::string limit = c.fullDisk ? "trap '' XFSZ; ulimit -f 0; " : "";
        // The log goes through a pipe, which no file size limit stops.
        const std::string cmd = "bash -c \"set -o pipefail; ( " + limit + "XDG_CONFIG_HOME='" + home.path() +
                                "' exec '" SPACEGAZE_BIN "' " + c.args + " ) 2>&1 >/dev/null | cat > '" +
                                home.File("log.txt") + "'\"";
        const int status = std::system(cmd.c_str());
        const std::string log = sg::test::ReadFile(home.File("log.txt"));
        ASSERT_TRUE(WIFEXITED(status)) << c.args;
        EXPECT_EQ(WEXITSTATUS(status), 3) << c.args << "\n" << log;
        EXPECT_NE(log.find(c.warning), std::string::npos) << c.args << "\n" << log;
        EXPECT_EQ(log.find("] screenshot: "), std::string::npos) << "no success reported\n" << log;
        EXPECT_FALSE(access(shot.c_str(), F_OK) == 0) << c.args;
    }
}

TEST(Runner, ScriptedQuitEndsTheRunNormally) {
    sg::test::TempDir home;
    std::ofstream(home.File("quit.script")) << "frame 10 quit\n";
    // No --frames here, so the scripted quit is what has to end the run.
    RunResult r = RunGame(home, "--headless --dt 0.02 --input-script '" + home.File("quit.script") +
                                    "' --state-out '" + home.File("state.json") + "'");
    EXPECT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("app: quit"), std::string::npos);
    auto state = nlohmann::json::parse(sg::test::ReadFile(home.File("state.json")));
    EXPECT_EQ(state["quit"], true);
    // Counted from 0, frame 10 is the eleventh frame, hence 11 as the upper bound.
    EXPECT_LE(state["frames"].get<int>(), 11);
}

// Every option set on the menu's second page as a player does, the game left, and the next
// start reports them all: the store keeps each across starts.
TEST(Runner, EveryOptionSetOnTheSecondPageIsKeptAcrossStarts) {
    sg::test::TempDir home;
    std::ofstream script(home.File("options.script"));
    script << "at 5.0 click ShowSettingsOnClick(true)\nat 5.2 click ShowMoreSettingsOnClick(true)\n";
    const char* clicks[] = {"MusicVolumeOnClick(-1)", "EffectsVolumeOnClick(-1)", "VoiceVolumeOnClick(-1)",
                            "VoiceDuckingOnClick",    "SubtitlesOnClick",         "SubtitleSizeOnClick",
                            "TextSizeOnClick",        "ComfortVignetteOnClick",   "SnapTurnOnClick",
                            "PaletteOnClick",         "HoldStillOnClick",         "DwellTimeOnClick(1)"};
    double at = 5.4;
    for (const char* c : clicks) script << "at " << at << " click " << c << "\n", at += 0.2;
    script << "at " << at << " quit\n";
    script.close();
    const std::string state = "' --state-out '" + home.File("state.json") + "'";
    RunResult set = RunGame(
        home, "--headless --dt 0.02 --frames 600 --input-script '" + home.File("options.script") + state);
    ASSERT_EQ(set.exitCode, 0) << set.log;
    EXPECT_EQ(set.log.find("warning:"), std::string::npos) << set.log;
    RunResult next = RunGame(home, "--headless --dt 0.02 --frames 10" + state.substr(1));
    ASSERT_EQ(next.exitCode, 0) << next.log;
    const auto options = nlohmann::json::parse(sg::test::ReadFile(home.File("state.json")))["options"];
    const nlohmann::json expected = {
        {"musicVolume", 90},  {"effectsVolume", 90},       {"voiceVolume", 90}, {"voiceDucking", false},
        {"subtitles", false}, {"subtitleSize", 125},       {"textSize", 125},   {"comfortVignette", "low"},
        {"snapTurn", true},   {"colourSafePalette", true}, {"holdStill", true}, {"dwellTime", 1.2}};
    EXPECT_EQ(options, expected) << options.dump();
}

// SIGTERM, SIGINT, SIGHUP and SIGQUIT end a long run as a quit does: the quit line, the state
// written, exit 0.
TEST(Runner, StopSignalsEndTheRunAsAQuitDoes) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        sg::test::TempDir home;
        const std::string err = home.File("stderr.txt"), state = home.File("state.json");
        const pid_t pid = SpawnGame(home, err, {"--headless", "--dt", "0.02", "--state-out", state.c_str()});
        ASSERT_GE(pid, 0);
        // Signal once the run is under way: the start-up scene has counted this start.
        const std::string settings = home.File("space-gaze/settings.txt");
        for (int i = 0; i < 6000 && access(settings.c_str(), F_OK) != 0; ++i) usleep(10000);
        kill(pid, sig);
        int status = 0;
        waitpid(pid, &status, 0);
        const std::string log = sg::test::ReadFile(err);
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << sig << "\n" << log;
        EXPECT_EQ(WEXITSTATUS(status), 0) << log;
        EXPECT_NE(log.find("] app: quit"), std::string::npos) << log;
        auto json = nlohmann::json::parse(sg::test::ReadFile(state));
        EXPECT_EQ(json["quit"], true);
        EXPECT_GE(json["gameStartCounter"], 1) << "settings were saved as usual";
    }
}

// A stop that comes while the game starts (here: sent before it runs, held blocked by its parent
// until the game takes it) still ends the run as a quit: state written, exit 0.
TEST(Runner, AStopDuringTheStartIsAQuitToo) {
    sg::test::TempDir home;
    const std::string err = home.File("stderr.txt"), state = home.File("state.json");
    const pid_t pid = SpawnGame(home, err, {"--headless", "--dt", "0.02", "--state-out", state.c_str()}, [] {
        sigset_t hup;
        sigemptyset(&hup);
        sigaddset(&hup, SIGHUP);
        sigprocmask(SIG_BLOCK, &hup, nullptr);
        raise(SIGHUP);
    });
    ASSERT_GE(pid, 0);
    int status = 0;
    waitpid(pid, &status, 0);
    const std::string log = sg::test::ReadFile(err);
    ASSERT_TRUE(WIFEXITED(status)) << log;
    EXPECT_EQ(WEXITSTATUS(status), 0) << log;
    auto json = nlohmann::json::parse(sg::test::ReadFile(state));
    EXPECT_EQ(json["quit"], true);
    EXPECT_LE(json["frames"].get<int>(), 1);
}

// Several games started at once on one settings folder: every start is counted, and the file is
// whole at the end with no temporary left.
TEST(Runner, GamesStartedAtOnceOnOneSettingsFolderAllCount) {
    sg::test::TempDir home;
    constexpr int kAtOnce = 8, kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<pid_t> games;
        for (int i = 0; i < kAtOnce; ++i) {
            games.push_back(SpawnGame(home, "", {"--headless", "--frames", "3", "--dt", "0.02"}));
            ASSERT_GE(games.back(), 0);
        }
        for (pid_t pid : games) {
            int status = 0;
            waitpid(pid, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
    }
    const std::string settings = home.File("space-gaze/settings.txt");
    const std::string text = sg::test::ReadFile(settings);
    EXPECT_NE(text.find("GameStartCounter=" + std::to_string(kAtOnce * kRounds) + "\n"), std::string::npos)
        << text;
    EXPECT_TRUE(sg::test::TemporariesOf(settings).empty());
}

// A log reader that stops reading (a pipe closed at once) does not end the run.
TEST(Runner, AClosedLogPipeDoesNotKillTheRun) {
    sg::test::TempDir home;
    const std::string state = home.File("state.json");
    // `true` exits without reading, so the game's log writes meet a closed pipe. The pipeline's
    // status would be that of `true`; PIPESTATUS[0], a bash feature, gives the game's. The
    // backslash keeps the outer shell from expanding it first.
    const std::string cmd = "XDG_CONFIG_HOME='" + home.path() +
                            "' bash -c \"'" SPACEGAZE_BIN
                            "' --headless --frames 300 --dt 0.02 --state-out '" +
                            state + "' 2>&1 | true; exit \\${PIPESTATUS[0]}\"";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    auto json = nlohmann::json::parse(sg::test::ReadFile(state));
    EXPECT_EQ(json["frames"], 300);
}

TEST(Runner, AFullDiskOrABadSettingsFileCostsAWarningNotTheRun) {
    sg::test::TempDir home;
    const std::string state = home.File("state.json");
    std::ofstream(state) << "the previous run's state\n";
    // No file may grow past 0 bytes for the game; its log goes through a pipe.
    const std::string cmd = "( trap '' XFSZ; ulimit -f 0; XDG_CONFIG_HOME='" + home.path() +
                            "' exec '" SPACEGAZE_BIN "' --headless --frames 5 --dt 0.02 --state-out '" +
                            state + "' ) 2>&1 | cat > '" + home.File("log.txt") + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string log = sg::test::ReadFile(home.File("log.txt"));
    EXPECT_NE(log.find("warning: cannot write the state file " + state + ": File too large"),
              std::string::npos)
        << log;
    EXPECT_EQ(sg::test::ReadFile(state), "the previous run's state\n") << "left intact";
    EXPECT_TRUE(sg::test::TemporariesOf(state).empty());

    // A FIFO where the settings file belongs: defaults and one warning, and it is not replaced.
    sg::test::TempDir other;
    ASSERT_EQ(mkdir(other.File("space-gaze").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(other.File("space-gaze/settings.txt").c_str(), 0644), 0);
    RunResult r = RunGame(other, "--headless --frames 5 --dt 0.02");
    EXPECT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("warning: cannot read settings file"), std::string::npos) << r.log;
    struct stat st {};
    ASSERT_EQ(lstat(other.File("space-gaze/settings.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
