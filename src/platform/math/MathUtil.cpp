/*
 * Works out rotations, angles and blends from plain values, keeping no state of its own. Angles go
 * in and come out in degrees and turn into radians only around the trigonometric calls. Both look
 * rotations end in LookRotation, LerpAngle builds on DeltaAngle, and SignedAngle adds a sign to
 * Angle.
 */
#include "platform/math/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace cid {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative such as -1e-6 rounds to exactly 360 when 360 is added, so it is folded to 0
    // to keep the range half open.
    return r >= 360.0f ? 0.0f : r;
}

}  // namespace

// The axis may have any length except zero, as it is normalised here.
glm::quat AngleAxis(float degrees, const glm::vec3& axis) { return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis)); }

glm::quat EulerToQuat(const glm::vec3& d) {
    // Fixed axes z, then x, then y: the y rotation is outermost.
    return glm::normalize(AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1}));
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; with R = Ry * Rx * Rz, R(1,2) = -sin x.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y, z;
    // Within about 0.06 degrees of straight up or down, y and z turn about the same line and
    // cannot be told apart. The other branch then gives the whole turn to y and sets z to 0.
    if (std::abs(sx) < 0.9999995f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float len = glm::length(forward);
    // A forward too short to have a direction gives the identity rotation.
    if (len < 1e-9f) return {1, 0, 0, 0};
    const glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-12f) {
        // Looking along `up`: any right axis perpendicular to it will do.
        r = glm::cross(std::abs(f.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), f);
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    // The columns are right, up and forward, a right-handed set because u is f cross r.
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
    const glm::vec3 d = target - current;
    const float dist = glm::length(d);
    // The zero test matters when maxDistance is negative and the points coincide: the division
    // below would be by zero.
    if (dist <= maxDistance || dist == 0.0f) return target;
    return current + d / dist * maxDistance;
}

// From 350 to 10, fmod leaves -340 and adding 360 gives 20. A half turn comes out as 180, not
// -180.
float DeltaAngle(float current, float target) {
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Angle(const glm::vec3& from, const glm::vec3& to) {
    const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0;
    // Rounding can push the cosine slightly past 1, where acos would return NaN.
    return std::acos(std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * kRadToDeg;
}

float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    const float unsignedAngle = Angle(from, to);
    const float sign = glm::dot(axis, glm::cross(from, to)) < 0 ? -1.0f : 1.0f;
    return unsignedAngle * sign;
}

std::optional<glm::quat> FlatLookRotation(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 flat(to.x - from.x, 0, to.z - from.z);
    if (glm::dot(flat, flat) < 1e-12f) return std::nullopt;
    return LookRotation(flat);
}

glm::quat Nlerp(const glm::quat& a, const glm::quat& b, float t) {
    // q and -q are the same rotation; flipping b when the dot is negative picks the nearer of the
    // two.
    const glm::quat target = glm::dot(a, b) < 0 ? -b : b;
    const glm::quat mixed = a * (1 - t) + target * t;
    const float len = glm::length(mixed);
    return len < 1e-9f ? target : mixed / len;
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float d = std::clamp(std::abs(glm::dot(from, to)), 0.0f, 1.0f);
    // The angle between two rotations is twice the acos of their dot. With 90 degrees to go and a
    // limit of 30, slerp covers a third.
    const float angle = 2.0f * std::acos(d) * kRadToDeg;
    if (angle <= maxDegrees || angle == 0.0f) return to;
    return glm::slerp(from, to, maxDegrees / angle);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

glm::vec4 LerpColor(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * Clamp01(t); }

float RoundHalfEven(float v) {
    // Round-to-nearest-even is the default floating-point rounding mode.
    return std::nearbyint(v);
}

int RoundToInt(float v) { return static_cast<int>(RoundHalfEven(v)); }

}  // namespace cid
