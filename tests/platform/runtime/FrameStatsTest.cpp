// Frame statistics from fixed bins: percentiles by nearest rank to the bin's upper edge, the
// share of frames over the budget counted exactly, the last frames for the meter.

#include <gtest/gtest.h>

#include "platform/runtime/FrameStats.h"

namespace sg {
namespace {

TEST(FrameStats, PercentilesMaxAndShareOverTheBudget) {
    FrameStats f(16.667);
    EXPECT_EQ(f.Percentile(0.99), 0.0);  // nothing measured
    // 97 frames of 10 ms, two of 16.92 (just over) and one of 40.
    for (int i = 0; i < 97; ++i) f.Add(10.02);
    f.Add(16.92);
    f.Add(16.92);
    f.Add(40.0);
    EXPECT_EQ(f.frames(), 100);
    EXPECT_NEAR(f.Percentile(0.5), 10.05, 1e-9);  // the upper edge of the 10.00–10.05 bin
    EXPECT_NEAR(f.Percentile(0.97), 10.05, 1e-9);
    EXPECT_NEAR(f.Percentile(0.98), 16.95, 1e-9);
    EXPECT_NEAR(f.Percentile(0.99), 16.95, 1e-9);
    EXPECT_EQ(f.Percentile(1.0), 40.0);  // never above the slowest frame
    EXPECT_EQ(f.maxMs(), 40.0);
    EXPECT_DOUBLE_EQ(f.overBudgetShare(), 0.03);
    EXPECT_NEAR(f.meanMs(), (97 * 10.02 + 2 * 16.92 + 40.0) / 100.0, 1e-9);
}

TEST(FrameStats, SlowFramesShareTheLastBinAndTheRecentWindowKeepsTheLatest) {
    FrameStats f(16.667);
    f.Add(1000.0);  // a stall far beyond the bins
    f.Add(-1.0);    // a clock that stepped back counts as nothing
    EXPECT_EQ(f.Percentile(1.0), 1000.0);
    EXPECT_NEAR(f.Percentile(0.5), FrameStats::kBinMs, 1e-9);
    for (int i = 0; i < FrameStats::kRecent; ++i) f.Add(i % 2 ? 20.0 : 10.0);
    EXPECT_EQ(f.recentCount(), FrameStats::kRecent);
    EXPECT_DOUBLE_EQ(f.RecentMeanMs(), 15.0);
    EXPECT_DOUBLE_EQ(f.RecentMaxMs(), 20.0);  // the stall has left the window
    EXPECT_EQ(f.RecentOverBudget(), FrameStats::kRecent / 2);
    f.Clear();
    EXPECT_EQ(f.frames(), 0);
    EXPECT_EQ(f.recentCount(), 0);
    EXPECT_DOUBLE_EQ(f.budgetMs(), 16.667);
}

}  // namespace
}  // namespace sg
