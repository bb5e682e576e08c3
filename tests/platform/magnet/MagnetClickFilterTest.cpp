#include "platform/magnet/MagnetClickFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace sg {
namespace {

struct Reading {
    double t;
    Vec3 field;
};

struct Trace {
    std::vector<Reading> readings;
    int clicks = -1;  // from the "# clicks: N" header line
};

// Fixture files: "t x y z" a line; numbers as strtof reads them, so nan and inf are readings too.
Trace LoadTrace(const std::string& name) {
    Trace trace;
    std::ifstream in(std::string(MAGNET_TRACE_DIR) + "/" + name + ".txt");
    EXPECT_TRUE(in.good()) << name;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("# clicks:", 0) == 0) trace.clicks = std::atoi(line.c_str() + 9);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string t, x, y, z;
        words >> t >> x >> y >> z;
        auto f = [](const std::string& s) { return std::strtof(s.c_str(), nullptr); };
        trace.readings.push_back({std::strtod(t.c_str(), nullptr), Vec3(f(x), f(y), f(z))});
    }
    return trace;
}

int CountClicks(const Trace& trace, int every = 1) {
    MagnetClickFilter filter;
    int clicks = 0;
    for (size_t i = 0; i < trace.readings.size(); i += size_t(every))
        if (filter.Feed(trace.readings[i].field, trace.readings[i].t)) ++clicks;
    return clicks;
}

// Each trace read as recorded and again at half and a third of its rate (a slow frame rate
// samples the compass less often): the count must not depend on it.
TEST(MagnetClickFilter, RecordedTracesGiveTheirClickCountAtAnyFrameRate) {
    const char* names[] = {"pull_strong_fast",   "pull_weak_slow",      "pull_medium_60hz",
                           "pull_held",          "two_quick_pulls",     "head_turns",
                           "slow_drift",         "fridge_walk",         "phone_noise",
                           "pull_with_glitches", "pulls_uneven_frames", "head_turns_uncalibrated"};
    for (const char* name : names) {
        Trace trace = LoadTrace(name);
        ASSERT_GE(trace.clicks, 0) << name << " has no clicks header";
        ASSERT_GT(trace.readings.size(), 50u) << name;
        for (int every : {1, 2, 3})
            EXPECT_EQ(CountClicks(trace, every), trace.clicks) << name << " every " << every;
    }
}

// Settle on a steady field; returns the time after it.
double Settle(MagnetClickFilter& f, const Vec3& field, double t = 0.0, double seconds = 1.0) {
    for (; seconds > 0.0; seconds -= 0.02, t += 0.02) EXPECT_FALSE(f.Feed(field, t));
    return t;
}

const Vec3 kEarth(20.0f, -40.0f, 15.0f);
const Vec3 kPulled = kEarth + Vec3(300.0f, 100.0f, -50.0f);

TEST(MagnetClickFilter, BrokenReadingsNeitherClickNorMoveTheState) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    const Vec3 broken[] = {
        Vec3(0.0f),        Vec3(nan, 0, 0),     Vec3(0, inf, 0),          Vec3(-inf, inf, nan),
        Vec3(1e30f, 0, 0), Vec3(0.1f, 0.1f, 0), Vec3(3e38f, 3e38f, 3e38f)};
    MagnetClickFilter f;
    double t = Settle(f, kEarth);
    const float ambient = f.ambient();
    for (const Vec3& b : broken) {
        for (int i = 0; i < 5; ++i, t += 0.02) EXPECT_FALSE(f.Feed(b, t));
        EXPECT_FLOAT_EQ(f.ambient(), ambient);
        EXPECT_FALSE(f.pulled());
        EXPECT_FALSE(f.Feed(kEarth, t));
        t += 0.02;
    }
    EXPECT_FALSE(f.Feed(kEarth, std::nan("")));
    EXPECT_FALSE(f.Feed(kPulled, t - 1.0)) << "a time stamp going back is ignored";
    EXPECT_FLOAT_EQ(f.ambient(), ambient);
    // Still working afterwards.
    EXPECT_TRUE(f.Feed(kPulled, t));
}

TEST(MagnetClickFilter, NoClickWhileWarmingUpOrRightAfterAGap) {
    MagnetClickFilter f;
    EXPECT_FALSE(f.Feed(kEarth, 0.0));
    EXPECT_FALSE(f.Feed(kPulled, 0.02)) << "too early to tell a pull from the first readings";
    MagnetClickFilter g;
    double t = Settle(g, kEarth);
    // The compass was silent for a while: the first reading after it starts over.
    EXPECT_FALSE(g.Feed(kPulled, t + 2.0 * g.settings().maxGap));
    EXPECT_FLOAT_EQ(g.ambient(), glm::length(kPulled));
}

TEST(MagnetClickFilter, APullHeldPastMaxHoldBecomesTheAmbientField) {
    MagnetClickFilter f;
    double t = Settle(f, kEarth);
    EXPECT_TRUE(f.Feed(kPulled, t));
    t = Settle(f, kPulled, t + 0.02, f.settings().maxHold + 0.5);
    EXPECT_FALSE(f.pulled());
    // The release is a fall, not a click; the field without the magnet is soon the ambient again.
    t = Settle(f, kEarth, t, 2.0);
    EXPECT_NEAR(f.ambient(), glm::length(kEarth), 1.0f);
    EXPECT_TRUE(f.Feed(kPulled, t));
}

TEST(MagnetClickFilter, PullThresholdGrowsWithAStrongAmbientField) {
    MagnetClickFilter f;
    // Beside steel the ambient field may be several times the Earth's; a rise that would be a
    // pull in open air is then ordinary variation.
    const Vec3 strong = kEarth * 4.0f;  // about 186 µT
    double t = Settle(f, strong);
    EXPECT_GT(f.pullThreshold(), f.settings().riseMin);
    EXPECT_FALSE(f.Feed(strong * 1.4f, t));
    EXPECT_TRUE(f.Feed(strong * 2.0f, t + 0.02));
}

}  // namespace
}  // namespace sg
