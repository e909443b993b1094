// Vector maths shared by the engine and the game: GLM types under our names, Euler angles in
// degrees applied about z, then x, then y (left-handed world, y up, z forward), and colours.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 VecRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 VecLeft{-1.0f, 0.0f, 0.0f};
inline constexpr Vec3 VecUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 VecForward{0.0f, 0.0f, 1.0f};

// Red, green, blue, alpha in 0..1.
struct Color {
    float R = 0.0f;
    float G = 0.0f;
    float B = 0.0f;
    float A = 1.0f;
    friend bool operator==(const Color&, const Color&) = default;
};

// Rotation for Euler angles in degrees: about z first, then x, then y.
Quat EulerToQuat(Vec3 degrees);
// The inverse of EulerToQuat, each angle in [0, 360).
Vec3 QuatToEuler(Quat rotation);
// Unit vector along v, or the zero vector when |v| <= 0.00001.
Vec3 NormalizedOrZero(Vec3 v);

}  // namespace platform
