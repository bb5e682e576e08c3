#pragma once
// Rotation and interpolation helpers over GLM, in the left-handed, y-up, +z-forward world.
// Euler(x, y, z) in degrees is Ry(y) * Rx(x) * Rz(z); q * v rotates v; a * b applies b first.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace sg {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace MathUtil {

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

Quat Identity();
Quat Euler(float x, float y, float z);
Quat Euler(const Vec3& degrees);
Quat AngleAxis(float degrees, const Vec3& axis);
Vec3 EulerAngles(const Quat& q);  // each angle in [0, 360)
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
Quat Inverse(const Quat& q);  // glm::inverse to the bit, cheaper for the usual exact unit length
float Angle(const Quat& a, const Quat& b);          // degrees
float Angle(const Vec3& a, const Vec3& b);          // degrees, 0 for a zero vector
Quat Slerp(const Quat& a, const Quat& b, float t);  // t clamped to 0…1
Quat Lerp(const Quat& a, const Quat& b, float t);   // normalised, t clamped to 0…1
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

float Clamp01(float v);
float Clamp(float v, float lo, float hi);
float Lerp(float a, float b, float t);             // t clamped to 0…1
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);  // t clamped to 0…1
float Repeat(float t, float length);               // t wrapped into [0, length)
float PingPong(float t, float length);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);

// Dividing by a squared length of exactly one leaves the conjugate as it is: skipping the
// four divisions changes no bit. Inline, as the hierarchy's walks call it at every level.
inline Quat Inverse(const Quat& q) {
    const float lengthSquared = glm::dot(q, q);
    return lengthSquared == 1.0f ? glm::conjugate(q) : glm::conjugate(q) / lengthSquared;
}

}  // namespace MathUtil
}  // namespace sg
