/*
 * Builds, converts and blends rotations, and wraps or steps scalars and vectors, without any
 * shared state. Angles are taken and returned in degrees, and become radians only around the
 * trigonometric calls. The interpolations pass t through Clamp01, so they never extrapolate, and
 * RotateTowards uses Angle to turn a limit in degrees into a slerp fraction.
 */
#include "platform/core/MathUtil.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <glm/mat3x3.hpp>

namespace sg::MathUtil {

Quat Identity() { return Quat(1, 0, 0, 0); }

// The axis may have any length but zero, which cannot be normalised.
Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quat Euler(float x, float y, float z) {
    // AngleAxis without its normalisation, which would leave these unit axes as they are.
    const auto turn = [](float degrees, const Vec3& axis) {
        return glm::angleAxis(degrees * kDeg2Rad, axis);
    };
    return turn(y, {0, 1, 0}) * turn(x, {1, 0, 0}) * turn(z, {0, 0, 1});
}

Quat Euler(const Vec3& d) { return Euler(d.x, d.y, d.z); }

static float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270.
    if (r < 0.0f) r += 360.0f;
    // A tiny negative such as -1e-8 plus 360 rounds to exactly 360, which has to read as 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vec3 EulerAngles(const Quat& q) {
    // R = Ry * Rx * Rz, so r[1][2] (row 1, column 2) is -sin(x).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // GLM stores matrices by column, hence the swapped indices.
    auto r = [&](int row, int col) { return m[col][row]; };
    // Rounding can push the element just past 1, where asin would give NaN.
    float sx = std::clamp(-r(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Away from the poles both arguments of each atan2 carry the same positive factor cos(x),
    // which cancels. Within about 0.8 degrees of straight up or down that factor is too small to
    // rely on.
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(r(0, 2), r(2, 2));
        z = std::atan2(r(1, 0), r(1, 1));
    } else {
        // Gimbal lock: only y - z (or y + z) is defined; put it all in y.
        y = std::atan2(-r(2, 0), r(0, 0));
        z = 0.0f;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return Identity();
    Vec3 z = forward / len;
    Vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Looking straight along up: any right vector perpendicular to z will do.
        x = glm::cross(std::fabs(z.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0), z);
    }
    x = glm::normalize(x);
    Vec3 y = glm::cross(z, x);
    // The columns are where the rotation sends the x, y and z axes, so +z lands on forward.
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    // Angles below about 0.16 degrees read as 0.
    if (d > 1.0f - 1e-6f) return 0.0f;
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

float Angle(const Vec3& a, const Vec3& b) {
    double la = glm::length(a), lb = glm::length(b);
    if (la < 1e-15 || lb < 1e-15) return 0.0f;
    double c = std::clamp(double(glm::dot(a, b)) / (la * lb), -1.0, 1.0);
    return float(std::acos(c) * double(kRad2Deg));
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(a, b, Clamp01(t)); }

Quat Lerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    // Flipping b's sign keeps its rotation but makes the blend take the shorter way round.
    Quat bb = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(
        Quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t));
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Also taken for the small angles that Angle reports as 0, so the last step lands exactly on
    // the target and the division below never meets a zero.
    if (angle <= 0.0f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }

float Repeat(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    // floor makes negatives wrap upwards: Repeat(-1, 3) is -1 + 3 = 2. The clamp catches rounding
    // at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    // One period is there and back: PingPong(5, 3) gives 3 - |5 - 3| = 1.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    // The second test stops a division by zero when maxDelta is negative and the points coincide.
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

}  // namespace sg::MathUtil
