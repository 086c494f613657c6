#pragma once
// The few geometric helpers behaviours name. y is up; yaw 0 faces +z, yaw 90 faces +x.
// Euler angles are degrees, applied z first, then x, then y, about fixed axes.

#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace cid {

glm::quat EulerToQuat(const glm::vec3& degrees);
// Angles in [0, 360).
glm::vec3 QuatToEuler(const glm::quat& q);
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
// The rotation whose forward (+z) is `forward` and whose up is as close to `up` as it can.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);
// Shortest difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
// Angle in degrees from `from` to `to` seen about `axis`, in [-180, 180].
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);
float Angle(const glm::vec3& from, const glm::vec3& to);
// The turn about the vertical axis alone that faces from `from` toward `to` (height is
// ignored, so nothing tilts); nothing when the two points share a vertical line.
std::optional<glm::quat> FlatLookRotation(const glm::vec3& from, const glm::vec3& to);
// Normalised linear interpolation from a toward b, the short way round.
glm::quat Nlerp(const glm::quat& a, const glm::quat& b, float t);
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
float Clamp01(float v);
float InverseLerp(float a, float b, float v);
glm::vec4 LerpColor(const glm::vec4& a, const glm::vec4& b, float t);
// Nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
float RoundHalfEven(float v);
int RoundToInt(float v);

}  // namespace cid
