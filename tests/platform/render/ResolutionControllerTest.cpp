// The eye scale that dynamic resolution picks from frame times: down soon after frames come
// close to the budget, up only after a calm stretch, and no pumping at the edge.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/ResolutionController.h"

namespace sg {
namespace {

constexpr double kBudget = 16.7;

// A run of `frames` frames of `ms` each.
struct Stretch {
    int frames;
    double ms;
};

// The scale after each stretch.
std::vector<float> Feed(ResolutionController& c, const std::vector<Stretch>& stretches) {
    std::vector<float> scales;
    for (const Stretch& s : stretches) {
        for (int i = 0; i < s.frames; ++i) c.Update(s.ms, kBudget);
        scales.push_back(c.scale());
    }
    return scales;
}

TEST(ResolutionController, FrameTimeSequencesLeadToTheseScales) {
    // With the default tuning: 30-frame windows, 3 tight frames (above 85 % of the budget)
    // step down at once, 4 calm windows in a row (every frame under 60 %) step up.
    struct Case {
        const char* name;
        std::vector<Stretch> stretches;
        std::vector<float> scales;
    };
    const std::vector<Case> cases = {
        {"an easy budget keeps the full scale", {{600, 8.0}}, {1.3f}},
        {"two tight frames are not enough", {{2, 15.0}, {28, 8.0}, {30, 12.0}}, {1.3f, 1.3f, 1.3f}},
        {"the third tight frame steps down at once", {{3, 15.0}}, {1.2f}},
        {"a slow stretch steps down three frames a step", {{9, 20.0}}, {1.0f}},
        {"the floor holds however slow", {{300, 40.0}}, {0.8f}},
        {"frames between calm and tight stay where they are", {{3, 15.0}, {600, 12.0}}, {1.2f, 1.2f}},
        {"calm for four windows steps up", {{3, 15.0}, {119, 8.0}, {1, 8.0}}, {1.2f, 1.2f, 1.3f}},
        {"one slow frame in a window resets the calm",
         {{3, 15.0}, {100, 8.0}, {1, 11.0}, {19, 8.0}, {120, 8.0}},
         {1.2f, 1.2f, 1.2f, 1.2f, 1.3f}},
        {"up one step at a time", {{9, 20.0}, {120, 5.0}, {120, 5.0}, {120, 5.0}}, {1.0f, 1.1f, 1.2f, 1.3f}},
        // The budget is met at 1.2 and missed at 1.3: the second try waits twice as long,
        // the third four times.
        {"a step up taken back waits longer next time",
         {{3, 15.0}, {120, 9.0}, {3, 15.0}, {120, 9.0}, {120, 9.0}, {3, 15.0}, {360, 9.0}, {120, 9.0}},
         {1.2f, 1.3f, 1.2f, 1.2f, 1.3f, 1.2f, 1.2f, 1.3f}},
    };
    for (const Case& k : cases) {
        ResolutionController c;
        EXPECT_EQ(Feed(c, k.stretches), k.scales) << k.name;
    }
}

TEST(ResolutionController, TheTopIsTheProfilesScaleToTheBitAfterAnyWayDownAndUp) {
    ResolutionController c;
    Feed(c, {{300, 40.0}});
    ASSERT_EQ(c.scale(), 0.8f);
    for (int i = 0; i < 20000 && c.scale() < 1.3f; ++i) c.Update(2.0, kBudget);
    EXPECT_EQ(c.scale(), 1.3f);
    Feed(c, {{3, 15.0}});
    c.Reset();
    EXPECT_EQ(c.scale(), 1.3f);
    // No budget known: nothing changes.
    for (int i = 0; i < 10; ++i) c.Update(100.0, 0.0);
    EXPECT_EQ(c.scale(), 1.3f);
}

}  // namespace
}  // namespace sg
