/*
 * Checks rotations, scalar helpers, random numbers and transform poses against values worked out
 * by hand, in a left-handed space where +y is up and +z is forward. Rotations are judged mainly by
 * what they do to a vector or by the angle between them, because different Euler angles can
 * describe the same turn. One test compares bit patterns instead, as hierarchy poses must not
 * shift by even a rounding error. Seeding Random makes its draws repeatable from run to run.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/core/MathUtil.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

using namespace sg;
using namespace sg::MathUtil;

namespace {

// The tolerance is absolute and applies to each component on its own.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathUtil, LeftHandedRotationConventions) {
    ExpectNear(Euler(0, 90, 0) * Vec3(0, 0, 1), {1, 0, 0});   // +y turns +z toward +x
    ExpectNear(Euler(90, 0, 0) * Vec3(0, 0, 1), {0, -1, 0});  // +x looks down
    ExpectNear(Euler(0, 0, 90) * Vec3(1, 0, 0), {0, 1, 0});
    // Euler applies z, then x, then y.
    Quat q = Euler(30, 40, 50);
    // The rightmost turn acts first: 50 degrees about z, then 30 about x, then 40 about y.
    Quat composed = AngleAxis(40, {0, 1, 0}) * AngleAxis(30, {1, 0, 0}) * AngleAxis(50, {0, 0, 1});
    EXPECT_LT(Angle(q, composed), 1e-3f);
}

// The hierarchy's poses are built from these, so their shortcuts must not move a bit: Euler is
// its three turns composed, and Inverse is GLM's, for unit and other lengths alike.
TEST(MathUtil, EulerAndInverseAreTheirPlainFormsToTheBit) {
    // Copies the four floats as integers, because a float comparison calls 0.0 and -0.0 equal and
    // a NaN unequal to itself.
    const auto bits = [](const Quat& q) {
        std::array<uint32_t, 4> u;
        std::memcpy(u.data(), &q, sizeof u);
        return u;
    };
    // Signed zeros and a tiny angle catch shortcuts that lose a sign or a small term; 271.3 and
    // -725 lie outside the usual half turn either way.
    const float angles[] = {0.0f, -0.0f, 1e-30f, -0.001f, 30.0f, 90.0f, -90.0f, 180.0f, 271.3f, -725.0f};
    for (float x : angles)
        for (float y : angles)
            for (float z : angles) {
                const Quat turns =
                    AngleAxis(y, {0, 1, 0}) * AngleAxis(x, {1, 0, 0}) * AngleAxis(z, {0, 0, 1});
                ASSERT_EQ(bits(Euler(x, y, z)), bits(turns)) << x << ", " << y << ", " << z;
            }
    Random::InitState(3);
    for (int i = 0; i < 500; ++i) {
        const Quat unit =
            Euler(Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f));
        // The zero quaternion makes GLM divide zero by zero, and the bits of that result have to
        // match as well.
        for (const Quat& q : {unit, unit * 1.5f, Quat(1, 0, 0, 0), Quat(0, 0, 0, 0)})
            ASSERT_EQ(bits(Inverse(q)), bits(glm::inverse(q)))
                << q.w << " " << q.x << " " << q.y << " " << q.z;
    }
}

TEST(MathUtil, EulerAnglesInvertsEuler) {
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 200, 5}, {80, 10, 300}, {0, 359, 0}, {271, 45, 0}};
    for (const Vec3& e : cases) {
        // The angles may come back different from those put in, so the rotations they build are
        // compared, and each angle need only lie from 0 up to but not including 360.
        Vec3 back = EulerAngles(Euler(e));
        EXPECT_LT(Angle(Euler(back), Euler(e)), 1e-2f) << e.x << "," << e.y << "," << e.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    // With x well away from straight up or down, the same three angles come back.
    ExpectNear(EulerAngles(Euler(10, 20, 30)), {10, 20, 30}, 1e-2f);
}

TEST(MathUtil, LookRotationAndAngles) {
    Quat q = LookRotation({1, 0, 0});
    ExpectNear(q * Vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(q * Vec3(0, 1, 0), {0, 1, 0});
    ExpectNear(LookRotation({0, 1, 0}) * Vec3(0, 0, 1), {0, 1, 0});  // along up: still a valid rotation
    EXPECT_NEAR(Angle(Vec3(1, 0, 0), Vec3(0, 0, 1)), 90.0f, 1e-4f);
    // A zero vector has no direction; the angle is defined as 0 rather than a NaN.
    EXPECT_EQ(Angle(Vec3(0, 0, 0), Vec3(0, 0, 1)), 0.0f);
    EXPECT_NEAR(Angle(Identity(), Euler(0, 90, 0)), 90.0f, 1e-3f);
}

TEST(MathUtil, ScalarHelpers) {
    EXPECT_FLOAT_EQ(Repeat(370.0f, 360.0f), 10.0f);
    // Wraps upward, -10 + 360 = 350, where a plain fmod would give -10.
    EXPECT_FLOAT_EQ(Repeat(-10.0f, 360.0f), 350.0f);
    // Runs up to 2 and back again, so 3 is one past the turn and gives 1.
    EXPECT_FLOAT_EQ(PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    // 0.9 + 0.25 would overshoot, so the result stops at the target.
    EXPECT_FLOAT_EQ(MoveTowards(0.9f, 1.0f, 0.25f), 1.0f);
    EXPECT_FLOAT_EQ(Clamp01(-1.0f), 0.0f);
    char buf[32];
    // Seven significant digits switch to exponent form from 1e7 on; 1e6 would still print as
    // 1000000.
    snprintf(buf, sizeof buf, "%.7G", 1e7);  // the status-text number format
    EXPECT_STREQ(buf, "1E+07");
}

TEST(Random, SeededAndWithinRange) {
    Random::InitState(42);
    std::vector<uint32_t> first;
    for (int i = 0; i < 5; ++i) first.push_back(Random::NextU32());
    Random::InitState(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::NextU32(), first[size_t(i)]);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 6);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 6) << "the upper bound is excluded";
        sawLow |= v == 3;
        float f = Random::Range(-2.0f, 2.0f);
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 2.0f);
        EXPECT_NEAR(glm::length(Random::OnUnitSphere()), 1.0f, 1e-4f);
    }
    EXPECT_TRUE(sawLow);
    // An empty range gives back its bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(Transform, WorldPoseThroughParents) {
    World w(0.02);
    SceneObject& parent = w.CreateObject("p");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(Euler(0, 90, 0));
    SceneObject& child = w.CreateObject("c", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 5});
    // The parent's turn takes the local (0, 0, 5) to (5, 0, 0), and its position adds (10, 0, 0).
    ExpectNear(child.transform().position(), {15, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});
    child.transform().SetParent(nullptr);  // keeps its world pose
    ExpectNear(child.transform().position(), {15, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});
    child.transform().Rotate({0, 90, 0});  // own axes
    // From +x, another 90 degrees about y leads to -z.
    ExpectNear(child.transform().forward(), {0, 0, -1});
    EXPECT_EQ(parent.transform().childCount(), 0u);
}

}  // namespace
