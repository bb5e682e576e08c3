#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/geometric.hpp>

#include "platform/core/MathUtil.h"
#include "platform/xr/HeadTracker.h"

using namespace sg;

namespace {

constexpr float kDt = 0.01f;  // 100 Hz, a typical phone sensor rate
const Vec3 kUp(0, 1, 0);

float Heading(const Quat& q) {
    Vec3 f = q * Vec3(0, 0, 1);
    return std::atan2(f.x, f.z) * MathUtil::kRad2Deg;
}

float WrapSigned(float degrees) { return MathUtil::Repeat(degrees + 180.0f, 360.0f) - 180.0f; }

// Tilt error: how far apart the tracker's idea of "up" and the truth's are, in degrees. It is
// the combined pitch and roll error, and blind to yaw.
float TiltError(const Quat& estimate, const Quat& truth) {
    return MathUtil::Angle(glm::inverse(estimate) * kUp, glm::inverse(truth) * kUp);
}

// A phone on a head, moved along a chosen path of orientations. Each step feeds the tracker
// the body rate that carries the truth from one sample to the next, plus the gyro's bias and
// noise, and the gravity reaction the accelerometer sees, plus its noise.
struct ImuSim {
    HeadTracker tracker;
    Quat truth{1, 0, 0, 0};
    Vec3 bias{0.0f};
    float gyroNoise = 0.002f;   // rad/s per sample (about 0.1°/s)
    float accelNoise = 0.005f;  // g per sample
    std::mt19937 rng{12345};
    float time = 0.0f;

    explicit ImuSim(const Quat& start = Quat(1, 0, 0, 0), const Vec3& gyroBias = Vec3(0.0f))
        : truth(start), bias(gyroBias) {}

    Vec3 Noise(float sigma) {
        std::normal_distribution<float> n(0.0f, sigma);
        return Vec3(n(rng), n(rng), n(rng));
    }

    void Step(const Quat& next) {
        // In double, and by atan2: acos of a float near 1 would lose the small step angles.
        glm::dquat d = glm::normalize(glm::inverse(glm::dquat(truth)) * glm::dquat(next));
        if (d.w < 0.0) d = -d;
        glm::dvec3 v(d.x, d.y, d.z);
        double s = glm::length(v);
        Vec3 rate = s > 0.0 ? Vec3(v / s * (2.0 * std::atan2(s, d.w) / double(kDt))) : Vec3(0.0f);
        Vec3 accel = glm::inverse(next) * kUp;
        tracker.Update(rate + bias + Noise(gyroNoise), accel + Noise(accelNoise), kDt);
        truth = next;
        time += kDt;
    }

    template <class Check>
    void Hold(float seconds, Check&& check) {
        for (int i = 0, n = int(std::lround(seconds / kDt)); i < n; ++i) {
            Step(truth);
            check();
        }
    }
    void Hold(float seconds) {
        Hold(seconds, [] {});
    }

    // Turn about the world's vertical by `degrees` over `seconds`, easing in and out as a head does.
    void TurnYaw(float degrees, float seconds) {
        Quat start = truth;
        int n = int(std::lround(seconds / kDt));
        for (int i = 1; i <= n; ++i) {
            float s = 0.5f - 0.5f * std::cos(float(M_PI) * float(i) / float(n));
            Step(MathUtil::AngleAxis(degrees * s, kUp) * start);
        }
    }

    float headingError() const { return WrapSigned(Heading(tracker.orientation()) - Heading(truth)); }
};

TEST(HeadTracker, StillDeviceKeepsPitchAndRollForAMinute) {
    // A biased, noisy gyro on every axis; gravity alone must hold the tilt.
    const Vec3 bias = Vec3(0.5f, 0.5f, 0.5f) * MathUtil::kDeg2Rad;
    const Quat poses[] = {MathUtil::Identity(), MathUtil::Euler(30, 0, 10), MathUtil::Euler(-20, 70, -15)};
    for (const Quat& pose : poses) {
        ImuSim sim(pose, bias);
        sim.Hold(1.0f);  // the first readings set the tilt; from then on it must stay
        float worst = 0.0f;
        sim.Hold(60.0f, [&] { worst = std::max(worst, TiltError(sim.tracker.orientation(), sim.truth)); });
        EXPECT_LT(worst, 0.5f) << "worst tilt error over the minute, degrees";
    }
}

TEST(HeadTracker, LearntBiasKeepsYawDriftUnderOneDegreePerMinute) {
    const Vec3 bias = Vec3(0.1f, 0.5f, -0.2f) * MathUtil::kDeg2Rad;

    // The same minute of looking around, with and without a moment at rest first. Returns
    // the worst yaw drift and the worst tilt error of the minute.
    auto lookAround = [](ImuSim& sim) {
        float worstYaw = 0.0f, worstTilt = 0.0f;
        float start = sim.headingError();
        Quat origin = sim.truth;
        for (int i = 1; i <= 6000; ++i) {
            float t = float(i) * kDt;
            float yaw = 60.0f * std::sin(2.0f * float(M_PI) * t / 8.0f);
            float pitch = 20.0f * std::sin(2.0f * float(M_PI) * t / 5.0f);
            sim.Step(MathUtil::AngleAxis(yaw, kUp) * origin * MathUtil::Euler(pitch, 0, 0));
            worstYaw = std::max(worstYaw, std::fabs(WrapSigned(sim.headingError() - start)));
            worstTilt = std::max(worstTilt, TiltError(sim.tracker.orientation(), sim.truth));
        }
        return std::pair(worstYaw, worstTilt);
    };

    ImuSim rested(MathUtil::Identity(), bias);
    rested.Hold(10.0f);
    EXPECT_NEAR(rested.tracker.gyroBias().y, bias.y, 0.02f * MathUtil::kDeg2Rad);
    EXPECT_LT(lookAround(rested).first, 1.0f);

    // Without the rest the bias is never seen: the yaw runs off at the bias rate, while
    // gravity still holds pitch and roll in motion.
    ImuSim restless(MathUtil::Identity(), bias);
    auto [yaw, tilt] = lookAround(restless);
    EXPECT_GT(yaw, 20.0f);
    EXPECT_LT(tilt, 0.5f);
}

TEST(HeadTracker, NinetyDegreeTurnReadsNinety) {
    struct Case {
        const char* name;
        Quat start;
        float turn;
    };
    const Case cases[] = {
        {"level, right", MathUtil::Identity(), 90.0f},
        {"level, left", MathUtil::Identity(), -90.0f},
        {"looking down, right", MathUtil::Euler(25, 0, 0), 90.0f},
        {"tilted, fast left", MathUtil::Euler(-10, 30, 8), -90.0f},
    };
    const Vec3 bias = Vec3(0.2f, 0.5f, -0.3f) * MathUtil::kDeg2Rad;
    for (const Case& c : cases) {
        ImuSim sim(c.start, bias);
        sim.Hold(3.0f);
        float before = Heading(sim.tracker.orientation());
        sim.TurnYaw(c.turn, c.turn > 0 ? 1.0f : 0.4f);
        sim.Hold(1.0f);
        float turned = WrapSigned(Heading(sim.tracker.orientation()) - before);
        EXPECT_NEAR(turned, c.turn, 1.0f) << c.name;
        EXPECT_LT(TiltError(sim.tracker.orientation(), sim.truth), 0.5f) << c.name;
    }
}

TEST(HeadTracker, FirstReadingLevelsWithGravityAndSetOrientationHolds) {
    HeadTracker t;
    Quat tilted = MathUtil::Euler(40, 0, -20);
    t.Update(Vec3(0.0f), glm::inverse(tilted) * kUp, kDt);
    EXPECT_LT(TiltError(t.orientation(), tilted), 0.1f);

    // A pose set directly is where integration goes on from, not a fresh start.
    Quat set = MathUtil::Euler(0, 120, 0);
    t.SetOrientation(set);
    t.Update(Vec3(0.0f), kUp, kDt);
    EXPECT_LT(MathUtil::Angle(t.orientation(), set), 0.1f);

    // No usable gravity (free fall, no accelerometer): the gyro alone turns the head.
    t.Update(Vec3(0, float(M_PI) / 2.0f, 0), Vec3(0.0f), 1.0f);
    EXPECT_NEAR(WrapSigned(Heading(t.orientation()) - 120.0f), 90.0f, 0.1f);
}

}  // namespace
