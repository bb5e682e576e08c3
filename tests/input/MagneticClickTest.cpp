#include "input/MagneticClick.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace sg {
namespace {

const Vec3 kRest(0.0f, -1.0f, 0.0f);  // g, the phone upright and still

// A MagneticClick initialised from an Input reading `field` µT and resting acceleration.
class MagneticClickTest : public ::testing::Test {
protected:
    void Init(const Vec3& field) {
        Input::Install(&input);
        input.SetCompass(field);
        input.SetAccelerometer(kRest);
        input.BeginFrame();
        input.EndPoll(0.02f);
        m.init();
        Input::Install(nullptr);
    }
    // Updates with a still phone until the tilt average has died down.
    void Settle(const Vec3& field, int updates = 60) {
        for (int i = 0; i < updates; ++i) m.magUpdate(kRest, field);
    }

    Input input;
    MagneticClick m;
};

TEST_F(MagneticClickTest, InitSwitchesTheCompassOnAndSeedsTheAverages) {
    Init(Vec3(30.0f, 40.0f, 0.0f));
    EXPECT_TRUE(input.compassEnabled());
    EXPECT_FLOAT_EQ(m.magnetMagn, 50.0f);
    EXPECT_FLOAT_EQ(m.magnetBaseLine, 50.0f);
    EXPECT_FLOAT_EQ(m.tiltedMagn, 1.0f);
    EXPECT_FLOAT_EQ(m.tiltedBaseLine, 1.0f);
}

// The first update sees the whole of gravity as a change (nothing came before), so the tilt
// average stays at 1, then shrinks by 0.8 a still update: below 0.2 first at the ninth.
TEST_F(MagneticClickTest, NoClickUntilTheTiltAverageHasDiedDown) {
    Init(Vec3(0.0f, 50.0f, 0.0f));
    const Vec3 pulled(0.0f, 120.0f, 0.0f);
    float expected = 1.0f;
    for (int update = 1; update <= 9; ++update) {
        m.magUpdate(kRest, pulled);
        EXPECT_NEAR(m.tiltedMagn, expected, 1e-5f) << update;
        EXPECT_EQ(m.clicked(), update == 9) << update;
        expected *= 0.8f;
    }
}

TEST_F(MagneticClickTest, AStepOfTheFieldToSixtyClicksOnTheThirdUpdate) {
    Init(Vec3(0.0f, 0.0f, 50.0f));
    Settle(Vec3(0.0f, 0.0f, 50.0f));
    const float ratios[] = {1.058f, 1.094f, 1.115f};
    for (int update = 0; update < 3; ++update) {
        m.magUpdate(kRest, Vec3(0.0f, 0.0f, 60.0f));
        EXPECT_NEAR(m.magnetMagn / m.magnetBaseLine, ratios[update], 1e-3f) << update;
        EXPECT_EQ(m.clicked(), update == 2) << update;
    }
}

TEST_F(MagneticClickTest, HoldingTheMagnetIsOneClickAndTheNextNeedsARelease) {
    Init(Vec3(0.0f, 0.0f, 50.0f));
    Settle(Vec3(0.0f, 0.0f, 50.0f));
    int clicks = 0;
    for (int i = 0; i < 10; ++i) {
        m.magUpdate(kRest, Vec3(0.0f, 0.0f, 150.0f));
        clicks += m.clicked();
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(m.clicked());
    // The slow baseline has crept up, so the field must drop for the condition to fail...
    for (int i = 0; i < 10; ++i) m.magUpdate(kRest, Vec3(0.0f, 0.0f, 50.0f));
    EXPECT_FALSE(m.clicked());
    // ...and rise again for a second click.
    for (int i = 0; i < 3; ++i) m.magUpdate(kRest, Vec3(0.0f, 0.0f, 150.0f));
    EXPECT_TRUE(m.clicked());
}

TEST_F(MagneticClickTest, MovingThePhoneOrAMissingFieldNeverClicks) {
    Init(Vec3(0.0f, 0.0f, 50.0f));
    Settle(Vec3(0.0f, 0.0f, 50.0f));
    // Being shaken, and the field jumps while it is: the tilt average stays at 0.2 or more.
    auto shake = [](int i) { return i % 2 ? kRest : Vec3(0.5f, -1.0f, 0.0f); };
    for (int i = 0; i < 20; ++i) m.magUpdate(shake(i), Vec3(0.0f, 0.0f, 50.0f));
    for (int i = 0; i < 20; ++i) m.magUpdate(shake(i), Vec3(0.0f, 0.0f, 150.0f));
    EXPECT_GE(m.tiltedMagn, 0.2f);
    EXPECT_FALSE(m.clicked());
    // A compass that delivers nothing: the fast average falls faster than the slow one.
    MagneticClick none;
    for (int i = 0; i < 40; ++i) none.magUpdate(kRest, Vec3(0.0f));
    EXPECT_FALSE(none.clicked());
}

TEST_F(MagneticClickTest, ATiltAverageOfExactlyPointTwoInFloatSuppressesTheClick) {
    Init(Vec3(0.0f, 0.0f, 50.0f));
    Settle(Vec3(0.0f, 0.0f, 50.0f));
    // The phone rocking by exactly `step` g each update keeps the tilt average at `step`.
    for (float step : {0.2f, 0.19f}) {
        m.tiltedMagn = step;
        bool clicked = false;
        for (int i = 0; i < 6; ++i) {
            m.magUpdate(i % 2 ? kRest : kRest + Vec3(step, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 150.0f));
            ASSERT_EQ(m.tiltedMagn, step);
            clicked |= m.clicked();
        }
        EXPECT_EQ(clicked, step < 0.2f) << step;
        Settle(Vec3(0.0f, 0.0f, 50.0f));
        m.clicked();
    }
}

}  // namespace
}  // namespace sg
