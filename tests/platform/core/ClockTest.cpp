#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace sg {
namespace {

// A page sent to the background pauses its clock; back in front, the game goes on where it was
// rather than leaping over the time it spent hidden. Measured against a twin clock that was not
// paused, so no figure depends on how fast this machine is.
TEST(Clock, PauseTakesTheHiddenTimeOutOfEveryClock) {
    Clock paused, running;
    paused.BeginFrame();
    running.BeginFrame();
    paused.Pause();
    const double at = paused.realtimeSinceStartup();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(paused.realtimeSinceStartup(), at);  // stands still while paused
    paused.Resume();
    paused.BeginFrame();
    running.BeginFrame();
    EXPECT_GE(running.unscaledDeltaTime(), 0.1f);
    EXPECT_LT(paused.unscaledDeltaTime(), running.unscaledDeltaTime() - 0.09f);
    EXPECT_LT(paused.realtimeSinceStartup(), running.realtimeSinceStartup() - 0.09);
    EXPECT_LT(paused.time(), running.time() - 0.09);

    // A fixed-step clock is the run's own time: pausing changes nothing.
    Clock fixed(0.02);
    fixed.Pause();
    fixed.BeginFrame();
    fixed.Resume();
    fixed.BeginFrame();
    EXPECT_DOUBLE_EQ(fixed.realtimeSinceStartup(), 0.04);
}

}  // namespace
}  // namespace sg
