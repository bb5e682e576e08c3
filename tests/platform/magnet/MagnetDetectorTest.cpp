#include "platform/magnet/MagnetDetector.h"

#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptedInputSource.h"

namespace sg {
namespace {

const Vec3 kEarth(20.0f, -40.0f, 15.0f);
const Vec3 kPulled = kEarth + Vec3(300.0f, 100.0f, -50.0f);

// A clock and an input installed as the engine would, stepped one 50 Hz frame at a time.
class MagnetDetectorTest : public ::testing::Test {
protected:
    MagnetDetectorTest() {
        Time::Install(&clock);
        Input::Install(&input);
        MagnetDetector::Enable(true);
    }
    ~MagnetDetectorTest() override {
        MagnetDetector::Enable(false);
        Input::Install(nullptr);
        Time::Install(nullptr);
    }
    // One frame with this compass reading (none: the simulated field); the keys pressed in it.
    void Frame(const Vec3* reading = nullptr, bool pressM = false) {
        clock.BeginFrame(dt);
        input.BeginFrame();
        if (reading) input.SetCompass(*reading);
        if (pressM) input.KeyDown(Key::M);
        input.EndPoll(clock.unscaledDeltaTime());
        if (pressM) input.KeyUp(Key::M);
    }
    // Frames of a steady field, each checked once; returns how many frames saw a new click.
    int Run(const Vec3& field, int frames) {
        int clicks = 0;
        for (int i = 0; i < frames; ++i) {
            Frame(&field);
            if (MagnetDetector::CheckClick()) {
                ++clicks;
                MagnetDetector::ResetClick();
            }
        }
        return clicks;
    }

    double dt = 0.02;
    Clock clock{0.02};
    Input input;
};

TEST_F(MagnetDetectorTest, EnableSwitchesTheCompassAndDisabledNeverClicks) {
    EXPECT_TRUE(input.compassEnabled());
    EXPECT_TRUE(MagnetDetector::enabled());
    MagnetDetector::Enable(false);
    EXPECT_FALSE(input.compassEnabled());
    EXPECT_EQ(Run(kEarth, 50) + Run(kPulled, 5), 0);
}

TEST_F(MagnetDetectorTest, AClickStaysUntilResetAndTwoCallersInAFrameTakeOneReading) {
    EXPECT_EQ(Run(kEarth, 50), 0);
    Frame(&kPulled);
    // The craft and the gaze pointer both ask in the same frame: one reading, one answer.
    EXPECT_TRUE(MagnetDetector::CheckClick());
    EXPECT_TRUE(MagnetDetector::CheckClick());
    MagnetDetector::ResetClick();
    EXPECT_FALSE(MagnetDetector::CheckClick()) << "the second caller sees the click reset";
    // Held down: no new click, whoever asks.
    EXPECT_EQ(Run(kPulled, 10), 0);
    EXPECT_EQ(Run(kEarth, 10), 0);
    EXPECT_EQ(Run(kPulled, 1), 1);
}

TEST_F(MagnetDetectorTest, EnableClearsAClickAndTheHistory) {
    Run(kEarth, 50);
    Frame(&kPulled);
    ASSERT_TRUE(MagnetDetector::CheckClick());
    MagnetDetector::Enable(true);
    EXPECT_FALSE(MagnetDetector::CheckClick());
    EXPECT_FLOAT_EQ(MagnetDetector::filter().ambient(), glm::length(kPulled)) << "history starts afresh";
}

TEST_F(MagnetDetectorTest, AnInjectedClickIsOneClickAndTeachesTheHistoryNothing) {
    Run(kEarth, 50);
    Frame();
    MagnetDetector::InjectClick();
    EXPECT_TRUE(MagnetDetector::CheckClick());
    MagnetDetector::ResetClick();
    EXPECT_EQ(Run(kEarth, 10), 0);
    EXPECT_EQ(Run(kPulled, 1), 1) << "a real pull still clicks after it";
}

TEST_F(MagnetDetectorTest, CompassSwitchedOffElsewhereTeachesNothing) {
    Run(kEarth, 50);
    input.SetCompassEnabled(false);
    EXPECT_EQ(Run(kPulled, 5), 0);
    input.SetCompassEnabled(true);
    EXPECT_EQ(Run(kPulled, 1), 1) << "the pulled readings were never taken as ambient";
}

// On a desktop the simulated compass and the M key: each press is exactly one click, however
// quickly they follow each other and at any frame rate, and nothing else clicks.
TEST_F(MagnetDetectorTest, EachPressOfMIsOneClickOfTheSimulatedCompass) {
    for (double step : {1.0 / 144.0, 0.02, 0.1}) {
        dt = step;
        MagnetDetector::Enable(true);
        int clicks = 0;
        // Presses at 1 s, 2 s and 2.25 s: the last two a quarter of a second apart.
        const int f1 = int(1.0 / step), f2 = int(2.0 / step), f3 = int(2.25 / step);
        for (int frame = 0; frame < int(8.0 / step); ++frame) {
            Frame(nullptr, frame == f1 || frame == f2 || frame == f3);
            if (MagnetDetector::CheckClick()) {
                ++clicks;
                MagnetDetector::ResetClick();
            }
        }
        EXPECT_EQ(clicks, 3) << "frames of " << step << " s";
    }
    EXPECT_EQ(input.compassRawVector(), SimulatedCompass::kEarthField);
}

TEST_F(MagnetDetectorTest, ScriptedCompassLinesClick) {
    InputScript script;
    ASSERT_TRUE(
        script.Parse("at 0 compass 20 -40 15\n"
                     "at 1.0 compass 320 60 -35\n"
                     "at 1.2 compass 20 -40 15\n"
                     "at 2.0 key down M\n"
                     "at 2.1 key up M\n",
                     "magnet.txt"))
        << script.error();
    ScriptedInputSource source(std::move(script));
    int clicks = 0;
    for (int frame = 0; frame < 150; ++frame) {
        clock.BeginFrame();
        input.BeginFrame();
        source.Poll(input);
        input.EndPoll(clock.unscaledDeltaTime());
        if (MagnetDetector::CheckClick()) {
            ++clicks;
            MagnetDetector::ResetClick();
        }
    }
    EXPECT_EQ(clicks, 2) << "the compass line's pull, and M on top of the scripted field";
}

}  // namespace
}  // namespace sg
