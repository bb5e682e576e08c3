// Frame pacing without a clock: swap times in, the times the next frames may start out.

#include <gtest/gtest.h>

#include <vector>

#include "platform/app/FramePacer.h"

namespace sg {
namespace {

constexpr double kPeriod = 0.016;

// The hold's end after each swap; the next frame starts there (or at the swap, if later) and
// swaps `work` seconds after it starts.
std::vector<double> Pace(FramePacer& pacer, const std::vector<double>& work, bool vsync = false) {
    std::vector<double> holds;
    double start = 0.0;
    for (const double w : work) {
        const double swapped = start + w;
        const double until = pacer.HoldUntil(swapped, kPeriod, vsync);
        holds.push_back(until);
        start = until > swapped ? until : swapped;
    }
    return holds;
}

void ExpectTimes(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << "frame " << i;
}

TEST(FramePacer, FramesEndOnAnEvenGridAndALateOneRestartsItInsteadOfCatchingUp) {
    FramePacer pacer;
    pacer.Start(0.0, kPeriod);
    // Quick frames wait for the grid; the 0.020 s frame is late, and the frame after it gets a
    // whole period rather than the 0.012 s left to the old grid line (a long-short pair).
    ExpectTimes(Pace(pacer, {0.005, 0.010, 0.020, 0.005, 0.005}),
                {0.016, 0.032, 0.052, 0.068, 0.084});
}

TEST(FramePacer, SwapsThatWaitForTheDisplayAreNotHeldAgain) {
    FramePacer pacer;
    pacer.Start(0.0, kPeriod);
    // Each swap came back at the display's next refresh (vsync kept): no hold at all, also
    // after a frame that missed one.
    std::vector<double> holds;
    for (const double at : {0.0163, 0.0323, 0.0643, 0.0803})
        holds.push_back(pacer.HoldUntil(at, kPeriod, true));
    ExpectTimes(holds, {0.0163, 0.0323, 0.0643, 0.0803});
    // Vsync granted but not kept: swaps come back quickly, and the grid holds them.
    FramePacer spinning;
    spinning.Start(0.0, kPeriod);
    ExpectTimes(Pace(spinning, {0.002, 0.002, 0.002, 0.002}, true), {0.016, 0.032, 0.048, 0.064});
}

}  // namespace
}  // namespace sg
