// A scripted tour through the real binary, headless: select a body with a short click, follow
// it, speed time up, switch the orbits on, let the gaze start its narration and look away to
// stop it; the run log and --state-out show each step, and a second run gives the same.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameBinary.h"

namespace {

// The exit code starts at −1, so a result that was never filled in cannot pass for success.
struct TourRun {
    int exitCode = -1;
    std::string log;
    nlohmann::json state;
};

// The tag keeps each run's log and state file apart in the shared directory; the script is
// rewritten with the same content.
TourRun Tour(const sg::test::TempDir& home, const std::string& tag) {
    const std::string script = home.File("tour.script");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the binary reads it. The button is down from 0.7 to 0.8, short enough for a click.
    // The run lasts 300 × 0.02 = 6 s, which leaves 2 s after the head turns away for the narration
    // to stop.
    std::ofstream(script) << "# the craft starts near the Earth, looking at it\n"
                             "at 0.5 mouse move 640 360\n"
                             "at 0.6 look Earth\n"
                             "at 0.7 mouse down left\n"
                             "at 0.8 mouse up left\n"
                             "at 1.0 key down G\n"
                             "at 1.05 key up G\n"
                             "at 1.2 key down =\n"
                             "at 1.25 key up =\n"
                             "at 1.3 key down =\n"
                             "at 1.35 key up =\n"
                             "at 1.4 key down =\n"
                             "at 1.45 key up =\n"
                             "at 1.5 key down O\n"
                             "at 1.55 key up O\n"
                             "at 1.6 look Earth\n"
                             "at 4.0 head 180 0 0\n";
    const std::string state = home.File("state-" + tag + ".json");
    const sg::test::BinaryRun run =
        sg::test::RunBinary(home,
                            "--headless --frames 300 --dt 0.02 --seed 1 --scene Playgame --mode vr"
                            " --input-script '" +
                                script + "' --state-out '" + state + "'",
                            "log-" + tag + ".txt", 120);
    TourRun r;
    r.exitCode = run.exitCode;
    r.log = run.log;
    // With exceptions off, malformed or empty text yields a discarded value, which lets the test
    // fail with the run's log.
    r.state = nlohmann::json::parse(sg::test::ReadFile(state), nullptr, false);
    return r;
}

TEST(TourScript, SelectFollowSpeedUpAndNarrateThroughTheBinary) {
    sg::test::TempDir home;
    const TourRun run = Tour(home, "a");
    ASSERT_EQ(run.exitCode, 0) << run.log;
    ASSERT_FALSE(run.state.is_discarded()) << run.log;

    const size_t start = run.log.find("audio: narration Earth start");
    const size_t stop = run.log.find("audio: narration Earth stop");
    // Both must be found before they are compared: npos is the largest size_t, so a missing stop
    // line would otherwise count as coming after the start.
    ASSERT_NE(start, std::string::npos) << run.log;
    ASSERT_NE(stop, std::string::npos) << run.log;
    EXPECT_LT(start, stop);

    EXPECT_EQ(run.state["scene"], "Playgame");
    EXPECT_EQ(run.state["sceneType"], "solarSysytem");
    // Three presses of = from 1 give 10³. JSON numbers compare by value, so 1000.0 would match
    // too.
    EXPECT_EQ(run.state["timeScale"], 1000);
    EXPECT_EQ(run.state["selectedBody"], "Earth");
    EXPECT_EQ(run.state["followedBody"], "Earth");
    EXPECT_EQ(run.state["drawOrbit"], true);
    EXPECT_EQ(run.state["texts"]["BtnLText"],
              "Select : Earth\nFollow : Earth\nMove Speed : 10\nTime Scale : x1000");

    // The fixed step and seed make the runs repeatable. Anything logged that differs between them,
    // such as a clock time or the tagged file name, would break the comparison.
    const TourRun again = Tour(home, "b");
    EXPECT_EQ(again.log, run.log);
    EXPECT_EQ(again.state, run.state);
}

}  // namespace
