/*
 * Feeds NaN, infinity and an overflowing sum to the setters of a Transform, once on a root object
 * and once under a parent, and checks that pose and scale stay as they were. Each case runs in a
 * world of its own, sets a good pose, applies the bad call twice and then counts the captured
 * warnings.
 */
#include "platform/core/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "support/TestUtil.h"

namespace sg {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Every way into a pose refuses a non-finite value, in every build: the last good pose stays,
// and the object's first refusal is one warning naming it.
TEST(Transform, ANonFinitePoseIsRefusedWithOneWarningAndTheLastGoodOneStays) {
    struct Case {
        const char* what;
        std::function<void(Transform&)> set;
    } cases[] = {
        {"SetPosition",
         [](Transform& t) {
             t.SetPosition({0, kNaN, 0});
         }},
        {"SetLocalPosition",
         [](Transform& t) {
             t.SetLocalPosition({kInf, 0, 0});
         }},
        {"Translate",
         [](Transform& t) {
             t.Translate({0, 0, -kInf}, Space::World);
         }},
        {"Translate by a finite step to overflow",
         [](Transform& t) {
             // Both operands are finite, but x starts at 2e38 and the sum of 5e38 is beyond the
             // float maximum of about 3.4e38. The result has to be checked, not just the argument.
             t.Translate({3e38f, 0, 0}, Space::World);
         }},
        {"SetRotation", [](Transform& t) { t.SetRotation(Quat(kNaN, 0, 0, 0)); }},
        {"SetLocalRotation", [](Transform& t) { t.SetLocalRotation(Quat(1, kInf, 0, 0)); }},
        {"SetEulerAngles",
         [](Transform& t) {
             t.SetEulerAngles({kInf, 0, 0});
         }},
        {"SetLocalEulerAngles",
         [](Transform& t) {
             t.SetLocalEulerAngles({0, kNaN, 0});
         }},
        {"Rotate",
         [](Transform& t) {
             t.Rotate({0, kInf, 0});
         }},
        {"Rotate in world space",
         [](Transform& t) {
             t.Rotate({kNaN, 0, 0}, Space::World);
         }},
        {"SetLocalScale",
         [](Transform& t) {
             t.SetLocalScale({1, kNaN, 1});
         }},
    };
    for (bool parented : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (parented ? " under a parent" : ""));
            // The warning is given once per object, so each case needs a fresh Craft; a reused one
            // would already have spent its warning.
            World w(0.02);
            SceneObject& parent = w.CreateObject("Rig");
            parent.transform().SetPosition({1, 2, 3});
            SceneObject& o = w.CreateObject("Craft");
            if (parented) o.transform().SetParent(&parent.transform());
            Transform& t = o.transform();
            t.SetPosition({2e38f, 5, 6});
            t.SetEulerAngles({10, 20, 30});
            // Read back instead of written as literals, so rounding in the angle or parent
            // conversion can't fail the comparison.
            const Vec3 position = t.position();
            const Quat rotation = t.rotation();
            test::LogCapture log;
            c.set(t);
            // The second refusal must be as effective as the first but silent, which is why the
            // count below is 1 and not 2.
            c.set(t);
            EXPECT_EQ(t.position(), position);
            EXPECT_EQ(t.rotation(), rotation);
            // The scale was never set, so its last good value is the default of one.
            EXPECT_EQ(t.localScale(), Vec3(1.0f));
            EXPECT_EQ(log.Count("warning: Craft: a non-finite"), 1)
                << (log.lines().empty() ? "" : log.lines()[0]);
        }
    }
}

}  // namespace
}  // namespace sg
