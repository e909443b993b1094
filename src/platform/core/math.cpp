/*
 * Converts between Euler angles and quaternions in the fixed order y * x * z, and wraps the angles
 * it reads back into [0, 360).
 */
#include "platform/core/math.h"

#include <cmath>

namespace platform {
namespace {

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // Adding 360 to a tiny negative such as -0.000001 rounds to 360.0f itself, which this turns
    // into 0.
    if (wrapped >= 360.0f) wrapped -= 360.0f;
    return wrapped;
}

}  // namespace

Quat EulerToQuat(Vec3 degrees) {
    Vec3 r = glm::radians(degrees);
    Quat qx = glm::angleAxis(r.x, VecRight);
    Quat qy = glm::angleAxis(r.y, VecUp);
    Quat qz = glm::angleAxis(r.z, VecForward);
    return qy * qx * qz;
}

Vec3 QuatToEuler(Quat rotation) {
    // Matrix of Ry * Rx * Rz; glm is column-major, so m[col][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // This element is -sin x; when its size is near 1, cos x is near zero and the usual atan2
    // pairs carry no angle.
    float m12 = m[2][1];
    float x = std::asin(glm::clamp(-m12, -1.0f, 1.0f));
    float y;
    float z;
    if (std::abs(m12) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: z folds into y.
        y = std::atan2(-m[0][2], m[0][0]);
        // At x = 90, y = 50 and z = 20 come back as y = 30 and z = 0, the same rotation.
        z = 0.0f;
    }
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Vec3 NormalizedOrZero(Vec3 v) {
    float length = glm::length(v);
    if (length <= 0.00001f) return Vec3{0.0f};
    return v / length;
}

}  // namespace platform
